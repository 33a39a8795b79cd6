// Running a converter script on a ByteImage.
#include "forms/ByteImage.h"
#include "forms/ConverterFile.h"

namespace {
// The script reads only the image as it was and writes only the new one, so the order of the
// operations matters only between operations that write the same bytes.
void Run(const ConverterScript& script, ByteImage& from, ByteImage& to)
{
    BYTE buffer[kConverterMaxCopy];
    for (const ConverterOp& op : script.ops) {
        switch (op.code) {
        case ConverterOpCode::Copy:
            from.Read(op.source, op.length, buffer);
            to.Write(op.target, op.length, buffer);
            break;
        case ConverterOpCode::Bits: {
            // Shift and count each stay within a byte but may add up past it: bits moved above
            // bit 7 are lost, as every result is 8-bit.
            UINT mask = (1u << op.count) - 1; // count is at most 8
            UINT v = (UINT(from.At(op.source)) >> op.sourceShift) & mask;
            BYTE& t = to.At(op.target);
            t = BYTE((t & ~(mask << op.targetShift)) | (v << op.targetShift));
            break;
        }
        case ConverterOpCode::Condition: {
            bool ok = true;
            for (size_t i = 0; i < op.conditionCount && ok; ++i) {
                const ConverterCondition& c = script.conditions[op.firstCondition + i];
                ok = (from.At(c.address) & c.mask) == c.value;
            }
            if (ok) {
                BYTE& t = to.At(op.target);
                t = BYTE((t & ~op.clearMask) | op.setMask);
            }
            break;
        }
        default:
            break;
        }
    }
}
}

BOOL ByteImage::ApplyConverter(const char* path, ConverterCheck* check)
{
    ConverterScript script;
    ConverterCheck r = ReadConverterFile(path, &script);
    if (check) *check = r;
    if (r != ConverterCheck::Ok) return FALSE;
    ByteImage converted;
    Run(script, *this, converted);
    data_.swap(converted.data_);
    return TRUE;
}
