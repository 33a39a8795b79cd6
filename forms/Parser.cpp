/*
 * Turns a template file into a Form in one pass: header, body, events, then checksum. Read opens
 * the header and calls ReadBody, which dispatches on one-byte tokens and leaves each page to
 * ReadPage until the end token. Records refer to controls, pages and lists by order of reading,
 * through the borrowed pointers in controls_, pages_ and lists_. Broken data throws ParseError,
 * which Read catches. The tree, log definitions, titles and events wait in members until HandOver,
 * so a failed read leaves the caller's data untouched.
 */
#include "forms/Parser.h"
#include <algorithm>
#include <new>
#include "forms/Events.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/ItemList.h"
#include "forms/Names.h"
#include "forms/Page.h"
#include "forms/TemplateFormat.h"
#include "forms/Visual.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

using namespace TemplateFormat;

namespace {
// The file ID or the system block: none (any negative address), or all 8 bytes in the
// central's memory.
int ReadAddressOf8Bytes(TemplateInput& in)
{
    int address = in.ReadInt();
    if (address > kMemoryBytes - kAddressedBytes) throw TemplateParseError();
    return address;
}
}

Parser::Parser() = default;
Parser::~Parser() = default;

Parser::Header Parser::OpenHeader(const CString& path, CString& systemName, CString& rootLabel)
{
    if (!in_.Open(path)) return Header::Unreadable;
    char tag[kTagSize];
    BYTE version = 0;
    bool tagRead = in_.ReadDirect(tag, sizeof tag) == int(sizeof tag) && tag[0] == kTag[0];
    bool versionRead = in_.ReadDirect(&version, 1) == 1;
    version_ = version;
    // The sum starts here, so the tag and version stay outside it and the system name is the first
    // thing it covers.
    in_.ResetSum();
    if (!tagRead || !versionRead) return Header::Unreadable;
    // A header cut short is a fault of the template like any other, never an escape.
    try {
        systemName = in_.ReadString();
        rootLabel = in_.ReadString();
    } catch (const ParseError&) {
        return Header::Cut;
    }
    return Header::Read;
}

BOOL Parser::ReadHeader(const CString& path, CString& systemName, CString& rootLabel, BOOL close)
{
    Header h = OpenHeader(path, systemName, rootLabel);
    // Closing does not depend on the result: with close set, the file is closed after a failed
    // header too.
    if (close) in_.Close();
    return h == Header::Read;
}

Form* Parser::Read(const CString& path, std::vector<PageTreeEntry>* tree, LogDefinitions* logDefinitions,
                   int* altTransferMode)
{
    // A path too long for the file calls is told as such, not as a file that is no template.
    if (!CheckPathLength(path)) return nullptr;
    CString systemName, rootLabel;
    Header header = OpenHeader(path, systemName, rootLabel);
    if (header == Header::Unreadable) {
        in_.Close();
        AfxMessageBoxF(IDS_NOT_A_TEMPLATE, MB_OK, path.c_str());
        return nullptr;
    }
    // Another version may lay out even its header differently: it is refused before anything else.
    if (version_ != kVersion) {
        in_.Close();
        AfxMessageBox(IDS_WRONG_TEMPLATE_VERSION, MB_OK);
        return nullptr;
    }
    // A parse error and a lack of memory both end at the same exit below: the file is closed, the
    // partial form destroyed and null returned.
    bool read = false;
    try {
        // A cut header is raised only now, after the version test, so a cut file of another
        // version is reported as a wrong version.
        if (header == Header::Cut) throw ParseError();
        ReadBody(systemName, rootLabel);
        ReadEvents();
        TestChecksum();
        read = true;
    } catch (const ParseError&) {
    } catch (const std::bad_alloc&) {
    }
    in_.Close();
    if (!read) {
        AfxMessageBoxF(IDS_TEMPLATE_UNREADABLE, MB_OK, path.c_str());
        form_.reset();
        return nullptr;
    }
    // Nothing of the caller's changes before this point, when body, events and checksum have all
    // passed. form_ keeps owning the form until the release below.
    HandOver(tree, logDefinitions, altTransferMode);
    return form_.release();
}

void Parser::HandOver(std::vector<PageTreeEntry>* tree, LogDefinitions* logDefinitions, int* altTransferMode)
{
    if (tree) {
        // The end positions count in the caller's vector.
        int base = int(tree->size());
        for (PageTreeEntry& e : tree_) {
            // Only the root and groups hold tree positions. With 10 entries already in the
            // caller's vector, a group ending at 4 now ends at 14; a page keeps its page index.
            if (!e.page) e.index += base;
            tree->push_back(e);
        }
    }
    if (logDefinitions) {
        for (auto& d : logDefinitions_) {
            auto& items = (*logDefinitions)[d.first];
            // Items of an id that the caller already has are added behind the existing ones, not
            // put in their place.
            items.insert(items.end(), d.second.begin(), d.second.end());
        }
    }
    for (POSITION pos = titles_.GetHeadPosition(); pos;) EventTitles.AddTail(titles_.GetNext(pos));
    events_.MoveInto(theEvents);
    if (altTransferMode) *altTransferMode = altTransferMode_;
}

void Parser::ReadBody(const CString& systemName, const CString& rootLabel)
{
    form_ = std::make_unique<Form>(systemName);
    edgeX_ = ::GetSystemMetrics(SM_CXEDGE);
    edgeY_ = ::GetSystemMetrics(SM_CYEDGE);
    // A stack of positions, not pointers, because tree_ may move its entries as it grows. The root
    // at the bottom is never popped, so a size of 1 means that no group is open.
    std::vector<size_t> groups{0};  // tree positions of the open groups, the root first
    tree_.push_back({rootLabel, nullptr, 0});
    altTransferMode_ = 0;
    dataControls_ = 0;
    fieldBytes_ = 0;
    for (;;) {
        int token = in_.ReadByte();
        switch (token) {
        case EndOfBody:
            if (groups.size() > 1) throw ParseError();  // a group never closed
            // The root ends where the tree ends. For a root at 0, a group at 1 and its pages at 2
            // and 3, the group end stores 4 in entry 1 and the body end stores 4 in entry 0.
            tree_[0].index = int(tree_.size());
            return;
        case GroupStart: {
            CString label = in_.ReadString();
            groups.push_back(tree_.size());
            tree_.push_back({label, nullptr, 0});
            break;
        }
        case GroupEnd:
            // Without this test a surplus group end would pop the root, and a later one would find
            // the stack empty.
            if (groups.size() <= 1) throw ParseError();
            tree_[groups.back()].index = int(tree_.size());
            groups.pop_back();
            break;
        case PageStart:
            ReadPage();
            break;
        case FileIdAddress:
            form_->fileIdAddress = ReadAddressOf8Bytes(in_);
            break;
        case SystemBlockAddress:
            form_->systemBlockAddress = ReadAddressOf8Bytes(in_);
            break;
        case AltTransferMode:
            altTransferMode_ = in_.ReadInt() != 0 ? 1 : 0;
            break;
        case HelpFile: {
            CString name = in_.ReadString();
            // An empty name stays empty; with the folder put before it, it would look like a help
            // file.
            form_->SetHelpFile(name.IsEmpty() ? name : GetProgramDir() + Names::HelpDir + name);
            break;
        }
        case LogDefinitionsStart:
            ReadLogDefinitions();
            break;
        default:
            throw ParseError();
        }
    }
}

void Parser::ReadPage()
{
    auto page = std::make_unique<Page>(in_.ReadString());
    // Bounded: one huge page must not make every small page after it huge.
    const size_t kMostReserved = 256;
    page->Reserve(std::min(lastOwned_, kMostReserved), std::min(lastOrdered_, kMostReserved));
    // Entered before the controls are read, so a page's position here equals its place among the
    // page records. The page itself still belongs to the local pointer and reaches the form only
    // at the end token.
    pages_.push_back(page.get());
    for (;;) {
        int token = in_.ReadByte();
        switch (token) {
        case EndOfPage: {
            // Pages do not nest, so the page being closed is the last one entered: the third page
            // gets index 2.
            int index = int(pages_.size()) - 1;
            lastOwned_ = page->OwnedCount();
            lastOrdered_ = page->OrderedCount();
            tree_.push_back({page->GetName(), page.get(), index});
            form_->AddPage(page.release());
            return;
        }
        case TextControl:
        case FrameControl:
        case ButtonControl:
        case RadiobuttonControl:
        case PictureControl:
        case CheckboxControl:
        case EditControl:
        case ListControl:
        case RadiogroupControl: {
            // Counted as controls arrive, since a heading stores the count at its own place in the
            // file: after three data controls it gets position 3.
            if (IsDataControl(token)) ++dataControls_;
            std::unique_ptr<Visual> control = ReadControl(token);
            // A radio button is owned by the page but not added as one of its controls, because
            // its group speaks for it. AddControl borrows the pointer, so it must come before the
            // release.
            if (token != RadiobuttonControl) page->AddControl(control.get());
            page->AddOwned(control.release());
            break;
        }
        case TemplateFormat::OptionList:
            ReadOptionList();
            break;
        case TemplateFormat::PrintHeading:
            form_->AddPrintHeading(in_.ReadString(), dataControls_);
            break;
        default:
            throw ParseError();
        }
    }
}

void Parser::ReadOptionList()
{
    auto list = std::make_unique<ItemList>();
    // A count of zero or less gives an empty list, which still takes an index in lists_.
    for (int n = in_.ReadCount(); n > 0; --n) {
        CString text = in_.ReadString();
        CString value = in_.ReadString();
        list->Add(text, value);
    }
    // The form takes ownership; lists_ keeps a borrowed pointer so that later list controls can
    // name the list by its index.
    lists_.push_back(list.get());
    form_->AddItemList(list.release());
}

void Parser::TestChecksum()
{
    // The sum is taken before the stored value is read, so that the stored value cannot count
    // towards it.
    UINT sum = in_.GetSum();
    if (UINT(in_.ReadInt()) != sum) {
        AfxMessageBox(IDS_BAD_CHECKSUM, MB_OK);
        throw ParseError();
    }
}

Visual* Parser::ControlAt(int index) const
{
    // A bad index fails the whole read instead of giving null, so callers use the result without a
    // test. The index counts registered controls only, and just those read so far.
    if (index < 0 || size_t(index) >= controls_.size()) throw ParseError();
    return controls_[size_t(index)];
}

Page* Parser::PageAt(int index) const
{
    if (index < 0 || size_t(index) >= pages_.size()) throw ParseError();
    return pages_[size_t(index)];
}

ItemList* Parser::ListAt(int index) const
{
    if (index < 0 || size_t(index) >= lists_.size()) throw ParseError();
    return lists_[size_t(index)];
}
