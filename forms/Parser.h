// Reads one form template (".FRM") into a Form: its pages and controls, the page tree, the log
// definitions, the events and the transfer mode. A Parser is a local object for one read.
// A template that does not read yields no form, one message, and leaves everything the caller
// and the shown form hold as it was.
#pragma once
#include <memory>
#include <vector>
#include "forms/TemplateInput.h"
#include "forms/TemplateEventList.h"
#include "forms/PageTreeEntry.h"
#include "forms/LogDefinitions.h"
#include "forms/DialogUnits.h"
#include "framework/CString.h"
#include "framework/CStringList.h"

class Form;
class Page;
class Visual;
class ItemList;
class DataItem;
class CDib;

class Parser {
public:
    using ParseError = TemplateParseError;

    Parser();
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Opens the template and reads its system name and root label; the file stays open unless
    // close. TRUE when the tag test passed and the whole header could be read; the version
    // is not tested here.
    BOOL ReadHeader(const CString& path, CString& systemName, CString& rootLabel, BOOL close);

    // The whole read. The new form belongs to the caller; null after a failure already shown.
    // On success the page tree and log definitions are appended to the caller's, the event
    // titles to EventTitles, the events replace the engine's and the transfer mode is stored.
    Form* Read(const CString& path, std::vector<PageTreeEntry>* tree, LogDefinitions* logDefinitions,
               int* altTransferMode);

private:
    enum class Header { Unreadable, Cut, Read };
    Header OpenHeader(const CString& path, CString& systemName, CString& rootLabel);

    void ReadBody(const CString& systemName, const CString& rootLabel);
    void ReadPage();
    void ReadOptionList();
    std::unique_ptr<Visual> ReadControl(int token);
    DataItem* ReadDataItem(bool secret);
    DialogRect ReadRect();
    DialogRect SizePicture(const DialogRect& rect, CDib* dib);
    void ReadLogDefinitions();
    void ReadEvents();
    void TestChecksum();
    void HandOver(std::vector<PageTreeEntry>* tree, LogDefinitions* logDefinitions, int* altTransferMode);

    Visual* ControlAt(int index) const;
    Page* PageAt(int index) const;
    ItemList* ListAt(int index) const;

    TemplateInput in_;
    std::unique_ptr<Form> form_;
    int version_ = 0;
    int altTransferMode_ = 0;
    std::vector<Visual*> controls_;  // registered controls (flag 1)
    std::vector<Page*> pages_;
    // Pages of a template tend to be alike: each starts with room for as many controls as
    // the one before had.
    size_t lastOwned_ = 0;
    size_t lastOrdered_ = 0;
    // A picture's sunken edge, asked of the system once a read: the question is a system call.
    int edgeX_ = 0;
    int edgeY_ = 0;
    std::vector<ItemList*> lists_;
    int dataControls_ = 0;  // data controls read so far, for the print headings
    unsigned long long fieldBytes_ = 0;  // memory bytes of the device items' fields together

    // What the read hands over only when it succeeds.
    std::vector<PageTreeEntry> tree_;
    LogDefinitions logDefinitions_;
    CStringList titles_;
    TemplateEventList events_;
};
