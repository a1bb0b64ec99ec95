/*
 * Gives the bars and stirrup zones of a beam their marks by sorting equal ones into groups.
 * DanhSoThepMotDam goes through the bottom, top and side lists, builds a key of diameter, layer,
 * rounded length and shape for every entry, and joins it to the first group that matches; stirrup
 * zones are then grouped apart from the bars. Groups hold text tags such as ThepTren3, which
 * DocTheThep turns back into a list and position when the marks are written, so the lists must
 * keep their order in between. DanhSoThepDam passes the next free mark from beam to beam or
 * restarts it.
 */
#include "drawing/beams/DanhSoThepDam.h"

#include "shared/util/Rounding.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

// A group keeps the key of its first bar; bars that join later add only their tag to Handle.
struct ThepChinhNT {
    std::vector<std::string> Handle;
    int Lop = 0;
    int DK = 0;
    double CDThanh = 0;
    int ktt = 0;
    std::array<double, 2> lneo{};
};

struct ThepDaiNT {
    std::vector<std::string> Handle;
    int DK = 0;
    int NDau = 0;
};

// Whether a bar of this shape and anchorage joins a group of equal diameter, layer and length.
bool sameShape(const ThepChinhNT& bar, const ThepChinhNT& g) {
    // Shapes 0 and 1 are matched without looking at lneo, so a difference there does not split a
    // group.
    if (bar.ktt == g.ktt && (bar.ktt == 0 || bar.ktt == 1))
        return true;
    if (bar.ktt == 2 && g.ktt == 2)
        return bar.lneo[0] == g.lneo[0];
    if (bar.ktt == 3 && g.ktt == 3)
        return bar.lneo[1] == g.lneo[1];
    // Both orders count because a bar turned end for end is the same bar: 300/400 matches 400/300.
    if (bar.ktt == 4 && g.ktt == 4)
        return (bar.lneo[0] == g.lneo[0] && bar.lneo[1] == g.lneo[1]) ||
               (bar.lneo[0] == g.lneo[1] && bar.lneo[1] == g.lneo[0]);
    // Shapes 2 and 3 mirror each other: the one keeps its compared anchorage in lneo[0], the other
    // in lneo[1].
    if (bar.ktt == 2 && g.ktt == 3)
        return bar.lneo[0] == g.lneo[1];
    if (bar.ktt == 3 && g.ktt == 2)
        return bar.lneo[1] == g.lneo[0];
    // A ktt outside 0 to 4 ends here even against its own value, so such a bar opens a group of
    // its own.
    return false;
}

const char* listWord(DanhSachThep list) {
    switch (list) {
    case DanhSachThep::ThepDuoi:
        return "ThepDuoi";
    case DanhSachThep::ThepTren:
        return "ThepTren";
    case DanhSachThep::ThepCT:
        return "ThepCT";
    case DanhSachThep::ThepDai:
        return "ThepDai";
    }
    return "";
}

} // namespace

bool DocTheThep(const std::string& tag, DanhSachThep& list, int& index) {
    for (DanhSachThep l :
         {DanhSachThep::ThepDuoi, DanhSachThep::ThepTren, DanhSachThep::ThepCT, DanhSachThep::ThepDai}) {
        const std::string word = listWord(l);
        if (tag.size() <= word.size() || tag.compare(0, word.size(), word) != 0)
            continue;
        int v = 0;
        for (size_t i = word.size(); i < tag.size(); ++i) {
            // The limit is tested before the multiplication: v is at most 100000000 there, giving
            // at most 1000000009, which still fits a 32-bit int.
            if (tag[i] < '0' || tag[i] > '9' || v > 100000000)
                return false;
            v = v * 10 + (tag[i] - '0');
        }
        list = l;
        index = v;
        return true;
    }
    return false;
}

int DanhSoThepMotDam(kp::Kdamlt& beam, int SHBatDau) {
    // X(k): the sum of the lengths of the first k spans; a bar end lies at X(TTNhip - 1) + TD.
    auto endX = [&](const kp::KTDThep& p) {
        // With spans of 6000 and 5000, an end with TTNhip 2 and TD 500 lies at 6500. TTNhip of 1
        // or less adds no span, and one past the last span stops at the beam's total.
        double x = 0;
        for (int k = 0; k < p.TTNhip - 1 && static_cast<size_t>(k) < beam.Nhip.size(); ++k)
            x += beam.Nhip[static_cast<size_t>(k)].ChieuDaiNhip;
        return x + p.TD;
    };

    std::vector<ThepChinhNT> bars;
    auto collect = [&](const std::vector<kp::KThepDC>& list, DanhSachThep which) {
        for (size_t i = 0; i < list.size(); ++i) {
            const kp::KThepDC& b = list[i];
            ThepChinhNT t;
            t.Handle = {listWord(which) + std::to_string(i)};
            t.Lop = b.Lop;
            t.DK = b.DK;
            // The absolute value makes the order of the two ends irrelevant, and rounding to a
            // whole number is what lets the lengths be compared with == below.
            t.CDThanh = kp::roundHalfEven(std::fabs(endX(b.TDThep[1]) - endX(b.TDThep[0])), 0);
            t.ktt = b.ktt;
            t.lneo = b.lneo;
            bool joined = false;
            for (ThepChinhNT& g : bars) {
                // The source list is not part of the key, so a bottom bar and a top bar that agree
                // in all of this share a mark.
                if (g.DK == t.DK && g.Lop == t.Lop && g.CDThanh == t.CDThanh && sameShape(t, g)) {
                    g.Handle.push_back(t.Handle.front());
                    joined = true;
                    break;
                }
            }
            if (!joined)
                bars.push_back(std::move(t));
        }
    };
    collect(beam.ThepDuoi, DanhSachThep::ThepDuoi);
    collect(beam.ThepTren, DanhSachThep::ThepTren);
    collect(beam.ThepCT, DanhSachThep::ThepCT);

    // A zone whose span is not there matches only zones of missing spans.
    auto section = [&](int span) -> std::optional<std::pair<double, double>> {
        if (span < 1 || static_cast<size_t>(span) > beam.Nhip.size())
            return std::nullopt;
        const kp::KTietDienDam& td = beam.Nhip[static_cast<size_t>(span - 1)].LoaiTietDien;
        return std::pair{td.Rong, td.Cao};
    };
    std::vector<ThepDaiNT> zones;
    for (size_t i = 0; i < beam.ThDai.size(); ++i) {
        const kp::KThDaiMC& z = beam.ThDai[i];
        ThepDaiNT t{{"ThepDai" + std::to_string(i)}, z.DK, z.TDThep[0].TTNhip};
        bool joined = false;
        for (ThepDaiNT& g : zones) {
            // Width and height are compared without tolerance, so widths of 300 and 300.4 give two
            // groups.
            if (g.DK == t.DK && section(g.NDau) == section(t.NDau)) {
                g.Handle.push_back(t.Handle.front());
                joined = true;
                break;
            }
        }
        if (!joined)
            zones.push_back(std::move(t));
    }

    int q = SHBatDau;
    auto mark = [&](const std::vector<std::string>& handles, int sh) {
        for (const std::string& tag : handles) {
            DanhSachThep list{};
            int index = 0;
            if (!DocTheThep(tag, list, index))
                continue;
            const size_t k = static_cast<size_t>(index);
            switch (list) {
            case DanhSachThep::ThepDuoi:
                beam.ThepDuoi.at(k).SH = sh;
                break;
            case DanhSachThep::ThepTren:
                beam.ThepTren.at(k).SH = sh;
                break;
            case DanhSachThep::ThepCT:
                beam.ThepCT.at(k).SH = sh;
                break;
            case DanhSachThep::ThepDai:
                beam.ThDai.at(k).SH = sh;
                break;
            }
        }
    };
    for (const ThepChinhNT& g : bars)
        mark(g.Handle, q++);
    // Zones go on from the mark after the last bar group: three bar groups numbered from 1 take 1
    // to 3, and the first zone group gets 4.
    for (const ThepDaiNT& g : zones)
        mark(g.Handle, q++);
    return q;
}

void DanhSoThepDam(kp::KArrDamLT& beams, int SHBatDau, std::uint8_t TheoTungDam) {
    int q = SHBatDau;
    for (kp::Kdamlt& beam : beams)
        q = DanhSoThepMotDam(beam, TheoTungDam != 0 ? SHBatDau : q);
}

} // namespace kp::drawing
