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
