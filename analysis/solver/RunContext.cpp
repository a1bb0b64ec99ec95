/*
 * Turns a section, material or design-type name into its position in the run's lists; the three
 * lookups share one template scan and differ only in the list and name field they pass.
 */
#include "analysis/solver/RunContext.h"

namespace kp::solver {

namespace {

template <typename List, typename Key>
int findByName(const List& list, const std::string& ten, Key key) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (key(list[i]) == ten)
            return static_cast<int>(i);
    // An empty list ends here too; callers must test for -1 before indexing.
    return -1;
}

} // namespace

int TimTietDienThanh(const RunContext& run, const std::string& ten) {
    // The spelled-out reference return type matters: without it the lambda would copy the string
    // for each entry compared.
    return findByName(run.sections, ten, [](const TTDienThanh& s) -> const std::string& { return s.ten; });
}

int TimVatLieu(const RunContext& run, const std::string& ten) {
    return findByName(run.materials, ten, [](const TVlieuThanh& v) -> const std::string& { return v.ten; });
}

int TimKieuThietKe(const RunContext& run, const std::string& ten) {
    return findByName(run.designTypes, ten,
                      [](const KSoLieuThietKeThanh& k) -> const std::string& { return k.TenTK; });
}

} // namespace kp::solver
