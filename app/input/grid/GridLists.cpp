/*
 * Keeps axis lists ordered and measured, hands out free IDs and translates between colour names
 * and colour indices. Spacings come from neighbouring entries, so a list has to be sorted before
 * they are derived; ApDungLuoiNhip calls the two in that order. The colour lookups all scan one
 * shared table.
 */
#include "app/input/grid/GridLists.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace kp {

void SapXepTheoToaDo(std::vector<KTrucKT>& truc) {
    // A selection of the smallest by exchange, as the editors have always sorted; the lists are short.
    for (std::size_t i = 0; i + 1 < truc.size(); ++i) {
        for (std::size_t j = i + 1; j < truc.size(); ++j) {
            if (truc[j].ToaDo < truc[i].ToaDo) std::swap(truc[i], truc[j]);
        }
    }
}

void TinhKhoangCach(std::vector<KTrucKT>& truc) {
    for (std::size_t i = 0; i < truc.size(); ++i) {
        // Sorted coordinates 0, 4, 9 give spacings 4, 5, 0.
        truc[i].KhoangCach = i + 1 < truc.size() ? truc[i + 1].ToaDo - truc[i].ToaDo : 0.0;
    }
}

namespace {
template <class T>
int smallestUnused(const std::vector<T>& list) {
    std::unordered_set<int> used;
    for (const T& e : list) used.insert(e.ID);
    // IDs 1, 2, 4 give 3 and an empty list gives 1; zero or negative IDs do not affect the result.
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}
} // namespace

int IDChuaDung(const std::vector<KTrucKT>& truc) { return smallestUnused(truc); }
int IDChuaDung(const std::vector<KTang>& tang) { return smallestUnused(tang); }

const std::vector<MauLuoi>& BangMauLuoi() {
    // Built on the first call and kept until the program ends, so the pointers LayMauLuoiFill
    // returns into it stay valid.
    static const std::vector<MauLuoi> bang = {
        {"Gray", 8, 128, 128, 128},  {"Maroon", 14, 128, 0, 0},   {"Green", 98, 0, 128, 0},
        {"Olive", 44, 128, 128, 0},  {"Navy", 178, 0, 0, 128},    {"Purple", 218, 128, 0, 128},
        {"Teal", 138, 0, 128, 128},  {"Silver", 9, 192, 192, 192}, {"Red", 1, 255, 0, 0},
        {"Lime", 3, 0, 255, 0},      {"Yellow", 2, 255, 255, 0},  {"Blue", 5, 0, 0, 255},
        {"Fuchsia", 6, 255, 0, 255}, {"Aqua", 4, 0, 255, 255},    {"White", 7, 255, 255, 255},
    };
    return bang;
}

const MauLuoi* LayMauLuoiFill(std::string_view ten) {
    for (const MauLuoi& m : BangMauLuoi()) {
        // Compares the characters, case included, so "red" finds nothing.
        if (ten == m.ten) return &m;
    }
    return nullptr;
}

int LayMauLuoi(std::string_view ten) {
    const MauLuoi* m = LayMauLuoiFill(ten);
    return m ? m->mau : -1;
}

std::string LayTenMauLuoi(int mau) {
    for (const MauLuoi& m : BangMauLuoi()) {
        if (m.mau == mau) return m.ten;
    }
    return {};
}

} // namespace kp
