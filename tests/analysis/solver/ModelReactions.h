#pragma once
// The support reactions of a model as the program holds it (nodes, members with their angle and loads,
// restraint codes), found by the analysis steps: every member a b x h rectangle (0.3 x 0.5 by default, in
// the model's length unit), coordinates and loads taken as held (unit factors 1), no self weight. As in
// the program's runs, every support is held along X and Y and about Z besides its own restraints.

#include "SolverTestFrame.h"

#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"

#include "shared/model/Model.h"

#include <array>
#include <map>
#include <string>

namespace kp::solver::test {

// Per restrained node name, per load case (from 0): the six reaction components.
using PhanLucGoi = std::map<int, std::vector<std::array<double, 6>>>;

// Per load case (from 0): the forces of every element at its stations, as the member-force files hold them.
using NoiLucThanh = std::vector<std::vector<TNoiluc>>;

// With `noiLuc`, the member forces of the run as well.
inline PhanLucGoi phanLucCua(const Model& m, std::string* loi = nullptr, double b = 0.3, double h = 0.5,
                             NoiLucThanh* noiLuc = nullptr) {
    SolverTestFrame f;
    const int td = f.addRectangle(b, h);
    for (const T3DPoint& n : m.MangNut) {
        f.addNode(n.Ten, n.x, n.y, n.z);
        if (n.DKB != "000000" && !n.DKB.empty())
            f.addSupport(n.Ten, std::stoi(n.DKB));
    }
    for (std::size_t c = 0; c < m.DsTruongHopTai.size(); ++c)
        f.addCase(m.DsTruongHopTai[c].Tentai.empty() ? "C" + std::to_string(c) : m.DsTruongHopTai[c].Tentai);
    int so = 0;
    for (const TGraphLine& t : m.MangThanh) {
        so = f.addElement(t.StartPoint, t.StopPoint, td, t.beta);
        for (std::size_t c = 0; c < t.TT.size(); ++c)
            for (int h = 1; h <= t.TT[c].SoTTT; ++h) {
                const TTaiThanh& r = t.TT[c].Tai[static_cast<std::size_t>(h)];
                f.memberLoad(static_cast<int>(c), so, r.Kieu, {r.x1, r.f1, r.x2, r.f2, r.x3, r.f3, r.x4, r.f4});
            }
    }
    PhanLucGoi out;
    if (!f.analyse()) {
        if (loi) {
            *loi = "the analysis failed:";
            for (const auto& l : f.log.lines())
                *loi += " " + l.text;
        }
        return out;
    }
    if (noiLuc) {
        noiLuc->assign(m.DsTruongHopTai.size(), {});
        for (std::size_t c = 0; c < m.DsTruongHopTai.size(); ++c) {
            TReadWriteBlockNoiLuc r;
            r.MoDoc(resultFileName(f.run.TepCongTrinhChay, "ff", static_cast<int>(c) + 1));
            while (r.ConDuLieu())
                r.DocKhoi((*noiLuc)[c].emplace_back());
        }
    }
    for (const T3DPoint& n : m.MangNut) {
        if (n.DKB == "000000" || n.DKB.empty())
            continue;
        auto& theoCase = out[n.Ten];
        for (std::size_t c = 0; c < m.DsTruongHopTai.size(); ++c) {
            std::array<double, 6> r{};
            for (int k = 0; k < 6; ++k)
                r[static_cast<std::size_t>(k)] = f.reaction(n.Ten, k + 1, static_cast<int>(c) + 1);
            theoCase.push_back(r);
        }
    }
    return out;
}

} // namespace kp::solver::test
