// Owns an image list made from a bitmap strip.
#pragma once
#include <windows.h>
#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask)
    {
        DeleteImageList();
        m_h = ImageList_LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), cx, grow, mask,
                                   IMAGE_BITMAP, LR_CREATEDIBSECTION);
        return m_h != nullptr;
    }
    // A strip of 24-bit pictures cx wide; pixels of the mask colour are left transparent, so
    // a picture lies on whatever it is drawn over and can be drawn greyed from its shape.
    BOOL CreateMasked(UINT bitmapId, int cx, COLORREF mask)
    {
        DeleteImageList();
        HBITMAP strip = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId),
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (!strip) return FALSE;
        BITMAP bm = {};
        ::GetObjectA(strip, sizeof bm, &bm);
        if (cx > 0 && bm.bmWidth >= cx) {
            m_h = ImageList_Create(cx, bm.bmHeight, ILC_COLOR24 | ILC_MASK, bm.bmWidth / cx, 0);
            if (m_h && ImageList_AddMasked(m_h, strip, mask) < 0) DeleteImageList();
        }
        ::DeleteObject(strip);
        return m_h != nullptr;
    }
    int GetImageCount() const { return m_h ? ImageList_GetImageCount(m_h) : 0; }
    COLORREF SetBkColor(COLORREF c) { return ImageList_SetBkColor(m_h, c); }
    BOOL Draw(HDC dc, int index, POINT at, UINT style) const { return ImageList_Draw(m_h, index, dc, at.x, at.y, style); }
    HIMAGELIST GetSafeHandle() const { return m_h; }
    void DeleteImageList()
    {
        if (m_h) ImageList_Destroy(m_h);
        m_h = nullptr;
    }

private:
    HIMAGELIST m_h = nullptr;
};
