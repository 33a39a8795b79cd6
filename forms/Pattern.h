// Input patterns of edit boxes: which texts may be typed, and how a text is normalised when the
// user leaves the box. One stateless object per pattern type.
#pragma once
#include "framework/CString.h"

class Pattern {
public:
    enum Type {
        kTxt = 0,
        kDec = 1,
        kHex = 2,
        kBin = 3,
        kHexGroup = 4,
        kOhm = 5,
    };

    // The object of a pattern type (low 8 bits), or null when the type has none.
    static const Pattern* FromType(int type);

    // The empty text is valid for every pattern.
    virtual BOOL IsValid(const CString& text) const { return TRUE; }
    // TRUE when the text was changed.
    virtual BOOL Adjust(CString& text) const { return FALSE; }

protected:
    constexpr Pattern() = default;
    // TRUE when every character of the text is in the set.
    static BOOL AllOf(const CString& text, const char* allowed);
};

class TxtPattern : public Pattern {};

class DecPattern : public Pattern {
public:
    BOOL IsValid(const CString& text) const override;
};

class HexPattern : public Pattern {
public:
    BOOL IsValid(const CString& text) const override;
    BOOL Adjust(CString& text) const override;
};

class BinPattern : public Pattern {
public:
    BOOL IsValid(const CString& text) const override;
};

class HexGroupPattern : public HexPattern {
public:
    BOOL IsValid(const CString& text) const override;
};

class OhmPattern : public DecPattern {
public:
    // Snaps the resistance to the nearest entry of the ohm table.
    BOOL Adjust(CString& text) const override;
};

// TRUE when the type has no pattern.
BOOL PatternIsValid(int type, const CString& text);
// FALSE when the type has no pattern.
BOOL PatternAdjust(int type, CString& text);
