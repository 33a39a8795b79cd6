// The page view on a large page: painting a page of 500 controls (the whole page, and the part a
// window shows), and finding the control under 10,000 points, against testing every rectangle.
//   bench_view.exe [controls] [points]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>
#include "bench/BenchClock.h"
#include "forms/CDataMap.h"
#include "forms/CheckboxCH.h"
#include "forms/Events.h"
#include "forms/Frame.h"
#include "forms/Text.h"
#include "shell/ViewHitLists.h"
#include "tests/common/TestPageView.h"

namespace {
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A form page as templates lay them out: framed groups of rows, each row a label and a check
// box (texts and frames have events here, so they are hit too), 22 pixels apart, two columns.
struct BigPage {
    explicit BigPage(int count)
    {
        int rows = count / 2;
        for (int i = 0; i < rows; ++i) {
            int column = i % 2, row = i / 2;
            int x = 20 + column * 380, y = 30 + row * 22 + (row / 10) * 30;
            if (row % 10 == 0 && int(controls.size()) + 3 <= count) {
                CString caption;
                caption.Format("Grupp %d", row / 10 + 1);
                auto* frame = new Frame(ControlRect{x - 10, y - 22, 360, 10 * 22 + 26}, caption);
                frame->EnableEvents();  // hit too: the tall rectangles
                Add(frame);
            }
            CString label;
            label.Format("Ing\xE5ng %d", i + 1);
            auto* text = new Text(ControlRect{x, y + 2, 150, 16}, label);
            text->EnableEvents();
            Add(text);
            BitAddress a;
            a.Set(FALSE, UINT(0x400 + i / 8), UINT(i % 8));
            DataItem* item = items.GetOrCreate(a);
            item->SetText(i % 3 ? "1" : "0");
            Add(new CheckboxCH(ControlRect{x + 170, y, 100, 20}, label, item, '1', '0'));
        }
        while (int(controls.size()) > count) {
            owned.pop_back();
            controls.pop_back();
        }
    }
    void Add(Visual* c)
    {
        owned.emplace_back(c);
        controls.push_back(c);
    }
    CSize Extent() const
    {
        CSize s(0, 0);
        for (Visual* c : controls) {
            CRect r = c->GetRect();
            s.cx = std::max<LONG>(s.cx, r.right);
            s.cy = std::max<LONG>(s.cy, r.bottom);
        }
        return s;
    }
    CDataMap items;
    std::vector<std::unique_ptr<Visual>> owned;
    std::vector<Visual*> controls;
};

// Paints the page into a bitmap the size of `area` (page coordinates), as the view paints a
// window whose clip is that area.
double PaintOnce(TestPageView& view, const CRect& area)
{
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, area.Width(), area.Height());
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    RECT all = {0, 0, area.Width(), area.Height()};
    ::FillRect(mem, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    view.ScrollToPosition(area.TopLeft());
    CDC dc(mem);
    double t = Now();
    view.Paint(dc);
    t = Now() - t;
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    return t;
}
}

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 500;
    int points = argc > 2 ? std::atoi(argv[2]) : 10000;
    BigPage page(count);
    CSize extent = page.Extent();
    TestPageView view(1024, 768);
    view.SetScrollSizes(MM_TEXT, CSize(extent.cx + 10, extent.cy + 10));
    view.SetControls(page.controls);
    CRect client;
    view.GetClientRect(&client);
    const ViewHitLists& lists = view.GetHitLists();
    std::printf("page: %d controls, %d x %d pixels; %zu short and %zu tall hit rectangles\n", int(page.controls.size()),
                int(extent.cx), int(extent.cy), lists.ShortList().size(), lists.TallList().size());

    std::vector<double> whole, window, real;
    for (int i = 0; i < 20; ++i) {
        whole.push_back(PaintOnce(view, CRect(0, 0, extent.cx + 10, extent.cy + 10)));
        window.push_back(PaintOnce(view, CRect(0, 0, client.Width(), client.Height())));
    }
    view.ScrollToPosition(CPoint(0, 0));
    for (int i = 0; i < 20; ++i) {
        double t = Now();
        view.Invalidate();
        view.UpdateWindow();
        real.push_back(Now() - t);
    }
    std::printf("paint the whole page: %.2f ms\n", Median(whole) * 1000);
    std::printf("paint what a %d x %d window shows (clip skips the rest): %.2f ms\n", int(client.Width()),
                int(client.Height()), Median(window) * 1000);
    std::printf("repaint the window (WM_ERASEBKGND and WM_PAINT): %.2f ms\n", Median(real) * 1000);

    std::mt19937 random(7);
    std::vector<CPoint> at;
    for (int i = 0; i < points; ++i)
        at.emplace_back(std::uniform_int_distribution<int>(0, extent.cx)(random),
                        std::uniform_int_distribution<int>(0, extent.cy)(random));

    std::vector<HitRecord> all(lists.ShortList());
    all.insert(all.end(), lists.TallList().begin(), lists.TallList().end());
    std::vector<HitRecord> hits;
    size_t found = 0, tested = 0;
    double t = Now();
    for (const CPoint& p : at) {
        hits.clear();
        lists.HitTest(hits, p.x, p.y);
        found += hits.size();
    }
    double banded = Now() - t;
    size_t scanned = 0;
    t = Now();
    for (const CPoint& p : at) {
        hits.clear();
        for (const HitRecord& r : all)
            if (r.Contains(p.x, p.y)) hits.push_back(r);
        std::sort(hits.begin(), hits.end(), [](const HitRecord& a, const HitRecord& b) { return a.index < b.index; });
        scanned += hits.size();
    }
    double full = Now() - t;
    // The rectangles a point is tested against: the tall ones and the short ones in its band.
    for (const CPoint& p : at)
        for (const HitRecord& r : lists.ShortList()) tested += r.top >= p.y - ViewHitLists::kShortHeight && r.top <= p.y;
    tested += lists.TallList().size() * at.size();
    std::printf("hit-test %d points: %.2f ms through the bands (%.1f us a point, %.1f of %zu rectangles tested), "
                "%.2f ms scanning every rectangle; %zu hits, %s\n",
                points, banded * 1000, banded * 1e6 / points, double(tested) / points, all.size(), full * 1000, found,
                found == scanned ? "the same" : "DIFFERENT");

    // Through the view itself: press and release at each point (focus, press, click, repaint).
    t = Now();
    for (const CPoint& p : at) {
        CPoint pos = view.GetScrollPosition();
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x - pos.x, p.y - pos.y));
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x - pos.x, p.y - pos.y));
    }
    double clicks = Now() - t;
    std::printf("press and release at %d points through the view: %.2f ms (%.1f us a click)\n", points, clicks * 1000,
                clicks * 1e6 / points);
    theEvents.RemoveAll();
    return found == scanned ? 0 : 1;
}
