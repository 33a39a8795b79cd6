// Reads templates written by a test and records the message boxes the reader shows.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Parser.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"

struct TemplateRead {
    std::unique_ptr<Form> form;
    std::vector<PageTreeEntry> tree;
    LogDefinitions definitions;
    int altTransferMode = -7;  // what the caller held before
    std::vector<UINT> boxes;
};

class ReadFixture : public ::testing::Test {
protected:
    void SetUp() override { OverrideProgramDir(dir_.Path()); }
    void TearDown() override { OverrideProgramDir(""); }

    CString Path(const char* name = "T.FRM") const { return dir_ / name; }

    // Reads the bytes as a template; every box is answered and recorded.
    TemplateRead ReadBytes(const std::string& bytes, const char* name = "T.FRM")
    {
        EXPECT_TRUE(TempDir::WriteFile(Path(name), bytes.data(), bytes.size()));
        return ReadFile(Path(name));
    }
    TemplateRead Read(const TemplateWriter& w, const TemplateFrame& frame = TemplateFrame())
    {
        return ReadBytes(w.Bytes(frame));
    }
    TemplateRead ReadFile(const CString& path)
    {
        TemplateRead r;
        SetMessageBoxHandler([&r](const MessageBoxCall& call) {
            r.boxes.push_back(call.id);
            return IDOK;
        });
        Parser parser;
        r.form.reset(parser.Read(path, &r.tree, &r.definitions, &r.altTransferMode));
        InstallFailingMessageBoxHandler();
        return r;
    }

    TempDir dir_;
};
