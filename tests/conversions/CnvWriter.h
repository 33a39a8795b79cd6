// Builds converter script files for tests: header, text area and every operation, plus raw bytes
// for damaged files.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Gathers a text area and a script separately and joins them in Bytes behind a 40-byte header. The
// operation methods append to the script and return the writer, so calls can be chained in file
// order. Nothing checks that the operations make sense, and Bytes changes nothing, so a test can
// alter the script or offsets and call it again.
class CnvWriter {
public:
    CnvWriter(const std::string& source, const std::string& target)
    {
        // Text area: source, second source text, target, second target text.
        sourceOffset_ = AddText(source);
        sourceText_ = AddText("src");
        targetOffset_ = AddText(target);
        targetText_ = AddText("dst");
    }

    // Returns where the text starts within the text area, not within the file. With the source
    // "abc", "src" starts at 4 and the target at 8, each text ending in a zero.
    int AddText(const std::string& s)
    {
        int at = int(text_.size());
        text_.insert(text_.end(), s.begin(), s.end());
        text_.push_back(0);
        return at;
    }

    CnvWriter& Blank(int address) { blank_ = address; return *this; }
    CnvWriter& SystemId(int address) { systemId_ = address; return *this; }

    CnvWriter& End() { Byte(0); return *this; }
    CnvWriter& Copy(int source, int target, int length)
    {
        Byte(1);
        Int(source);
        Int(target);
        Int(length);
        return *this;
    }
    CnvWriter& Bits(int source, int sourceShift, int target, int targetShift, int count)
    {
        Byte(2);
        Int(source);
        Byte(sourceShift);
        Int(target);
        Byte(targetShift);
        Byte(count);
        return *this;
    }
    // Opens a conditional setting: If(...).And(...).Then(...).
    CnvWriter& If(int address, int mask, int value)
    {
        Byte(3);
        Condition(address, mask, value);
        return *this;
    }
    CnvWriter& And(int address, int mask, int value)
    {
        Byte(3);
        Condition(address, mask, value);
        return *this;
    }
    // Starts with the same byte 2 as Bits but is 7 bytes long instead of 12, so it belongs only
    // after If or And.
    CnvWriter& Then(int address, int clearMask, int setMask)
    {
        Byte(2);
        Int(address);
        Byte(clearMask);
        Byte(setMask);
        return *this;
    }
    // Keeps the low 8 bits only: 256 is written as 0.
    CnvWriter& Byte(int b) { script_.push_back(BYTE(b)); return *this; }
    CnvWriter& Int(int v)
    {
        for (int i = 0; i < 4; ++i) script_.push_back(BYTE(UINT(v) >> (8 * i)));
        return *this;
    }

    // Header fields that tests damage on purpose.
    std::vector<BYTE> Bytes(int textLength = -1, const char* magic = "cnv") const
    {
        std::vector<BYTE> out;
        // Takes three letters and the closing zero, so magic needs at least 3 characters.
        for (int i = 0; i < 4; ++i) out.push_back(BYTE(magic[i < 3 ? i : 3]));
        auto put = [&out](int v) {
            for (int i = 0; i < 4; ++i) out.push_back(BYTE(UINT(v) >> (8 * i)));
        };
        std::vector<BYTE> text = text_;
        // Cuts the area or pads it with zeros. The length field follows, but the offsets do not,
        // so they may then point outside it.
        if (textLength >= 0) text.resize(size_t(textLength), 0);
        put(int(text.size()));
        put(sourceOffset_);
        put(sourceText_);
        put(0x11111111);
        put(0x22222222);
        put(targetOffset_);
        put(targetText_);
        put(blank_);
        put(systemId_);
        out.insert(out.end(), text.begin(), text.end());
        out.insert(out.end(), script_.begin(), script_.end());
        return out;
    }

    std::vector<BYTE>& Script() { return script_; }
    int& SourceOffset() { return sourceOffset_; }
    int& TargetOffset() { return targetOffset_; }

private:
    void Condition(int address, int mask, int value)
    {
        Int(address);
        Byte(mask);
        Byte(value);
    }

    std::vector<BYTE> text_;
    std::vector<BYTE> script_;
    int sourceOffset_ = 0, sourceText_ = 0, targetOffset_ = 0, targetText_ = 0;
    int blank_ = 0x100;
    int systemId_ = 0x108;
};
