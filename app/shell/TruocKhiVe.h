#pragma once
// What a command that redraws the drawing window may change, kept from its start, and the progress of such a
// command: a drawing or an arrangement that the user cancels in the drawing library's progress window puts all
// of it back, so that the drawing window shows what it showed (the same figures under the same handles), in the
// same mode, with the library state, the detailing data, the groups and the flags as they were.

#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellHost.h"
#include "app/view/TDoHoa.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Progress.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <optional>
#include <string>

namespace kp {

// The progress of one command: the drawing library's window, and the user's cancel remembered from the moment
// the command first sees it (the window forgets it when its next stage begins).
class TienTrinhLenhVe final : public ui::Progress {
public:
    explicit TienTrinhLenhVe(ui::Progress* cuaSo) : m_cuaSo(cuaSo) {}
    void begin(const std::string& caption, long long maximum) override {
        if (m_cuaSo)
            m_cuaSo->begin(caption, maximum);
    }
    void step(long long position) override {
        if (m_cuaSo)
            m_cuaSo->step(position);
    }
    void text(const std::string& t) override {
        if (m_cuaSo)
            m_cuaSo->text(t);
    }
    void end() override {
        if (m_cuaSo)
            m_cuaSo->end();
    }
    bool cancelled() const override {
        if (!m_huy && m_cuaSo && m_cuaSo->cancelled())
            m_huy = true;
        return m_huy;
    }

private:
    ui::Progress* m_cuaSo;
    mutable bool m_huy = false;
};

// The drawing window's document, the drawing mode, the library state, the detailing data, the groups and the
// flags at a command's start; datLai puts them back and shows the window's picture of that document again (drawn
// again only when the window's size or view changed since: a sheet of half a million entities takes seconds to
// draw).
class TruocKhiVe {
public:
    TruocKhiVe(ShellHost& w, const cad::DrawingTarget& target);
    // The foundation drawing may add tie beams to the model, footings to the placements and take new-member
    // values: kept too before it does, so that a cancel takes them back.
    void giuSoDoVaMong();
    void datLai();

private:
    ShellHost& m_w;
    cad::DrawingTarget m_target;
    cad::Document m_banVe;
    std::optional<cad::CadView::ShownPicture> m_hinh;
    drawing::LibraryState m_state;
    KDuLieuCot m_cot;
    KArrArrDamLT m_dam;
    GroupLists m_nhom;
    std::optional<Model> m_soDo;
    std::optional<FoundationLists> m_mong;
    std::optional<ThongSoThanhMoi> m_thanhMoi;
    TFlags m_co;
    bool m_thayDoi;
    bool m_cheDoBanVe;
    int m_tangBanVeDam;
    eCheDoBanVe m_cheDo = eCheDoBanVe::eSoDoKC;
};

} // namespace kp
