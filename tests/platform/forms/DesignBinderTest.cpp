// The design loader: what a design sets, and every way a design and its
// form can disagree, each an error naming the form, object and property.

#include <gtest/gtest.h>

#include "FormSupport.h"
#include "platform/db/TTable.h"
#include "platform/forms/DesignParser.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TTimer.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
const std::string kLabel =
    "  object Label: TLabel\n    Left = 4\n    Top = 6\n    Caption = \"総評\"\n    OnClick = LabelClick\n  end\n";
const std::string kTimer = "  object Timer: TTimer\n    Enabled = false\n    Interval = 250\n    OnTimer = Tick\n  end\n";

struct Members {
    TLabel* label = nullptr;
    TTimer* timer = nullptr;
};

// Loads design against the members Label and Timer and the handlers
// LabelClick and Tick (and Spare, when asked); the error's message, UTF-8,
// or "" when it loads.
std::string LoadError(const std::string& design, bool spareHandler = false) {
    Members members;
    const TNotifyEvent ignore = [](TObject*) {};
    try {
        if (spareHandler)
            DesignedForm form(design, {Bind("Label", members.label), Bind("Timer", members.timer),
                                       Handler("LabelClick", ignore), Handler("Tick", ignore), Handler("Spare", ignore)});
        else
            DesignedForm form(design, {Bind("Label", members.label), Bind("Timer", members.timer),
                                       Handler("LabelClick", ignore), Handler("Tick", ignore)});
    } catch (const Exception& error) {
        return ShiftJisToUtf8(error.Message().View());
    }
    return "";
}

std::string With(const std::string& label, const std::string& extra = "") { return FormDesign(label + kTimer + extra); }

std::string LabelWith(const std::string& property) {
    return "  object Label: TLabel\n    OnClick = LabelClick\n" + property + "  end\n";
}
}  // namespace

TEST(DesignBinder, SetsPropertiesNamesAndEvents) {
    Members members;
    int clicks = 0;
    int ticks = 0;
    DesignedForm form(With(kLabel), {Bind("Label", members.label), Bind("Timer", members.timer),
                                     Handler("LabelClick", [&](TObject*) { ++clicks; }),
                                     Handler("Tick", [&](TObject*) { ++ticks; })});
    ASSERT_NE(members.label, nullptr);
    ASSERT_NE(members.timer, nullptr);
    EXPECT_EQ(form.Name, AnsiString("TestForm"));
    EXPECT_EQ(members.label->Name, AnsiString("Label"));
    EXPECT_EQ(members.label->Owner(), &form);
    EXPECT_EQ(members.timer->Owner(), &form);
    EXPECT_EQ(members.label->Left(), 4);
    EXPECT_EQ(members.label->Top(), 6);
    EXPECT_EQ(members.label->Caption(), AnsiString("\x91\x8D\x95\x5D")) << "design texts become code page 932";
    EXPECT_FALSE(members.timer->Enabled());
    EXPECT_EQ(members.timer->Interval(), 250);
    members.label->Click();
    members.timer->OnTimer(members.timer);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ticks, 1);
}

TEST(DesignBinder, ControlsStartWithTheFormsFontAndSetTheirOwn) {
    TLabel* plain = nullptr;
    TSpeedButton* button = nullptr;
    DesignedForm form(FormDesign("  Font.Height = 16\n  Font.Color = clBlue\n"
                                 "  object Plain: TLabel\n  end\n"
                                 "  object Button: TSpeedButton\n    Font.Height = 20\n    Font.Style = [fsBold, fsItalic]\n"
                                 "  end\n"),
                      {Bind("Plain", plain), Bind("Button", button)});
    EXPECT_EQ(plain->Font().Height, 16);
    EXPECT_EQ(plain->Font().Color, clBlue);
    EXPECT_EQ(button->Font().Height, 20);
    EXPECT_EQ(button->Font().Color, clBlue);
    EXPECT_EQ(button->Font().Style, fsBold | fsItalic);
}

TEST(DesignBinder, TableComponentIsOwnedAndNamed) {
    TTable* table = nullptr;
    auto form = std::make_unique<DesignedForm>(FormDesign("  object Table: TTable\n  end\n"), std::initializer_list<DesignBinding>{Bind("Table", table)});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Name, AnsiString("Table"));
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_FALSE(table->Active());
}

TEST(DesignBinder, DisagreementsAreErrorsNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::string design;
        bool spareHandler;
        std::vector<std::string> expected;  // parts of the message
    };
    const Case cases[] = {
        {"unknown class", With("  object Label: TLable\n  end\n"), false, {"TestForm.Label", "TLable"}},
        {"unknown property", With(LabelWith("    Colour = clBlack\n")), false, {"TestForm.Label.Colour", "TLabel", "6 行目"}},
        {"member missing in the design", FormDesign(kLabel), false, {"TestForm.Timer", "TTimer"}},
        {"design object without member", With(kLabel, "  object Extra: TLabel\n  end\n"), false, {"TestForm.Extra"}},
        {"member of another class", FormDesign(kLabel + "  object Timer: TLabel\n  end\n"), false,
         {"TestForm.Timer", "TTimer", "TLabel"}},
        {"unknown event", With(LabelWith("    OnDblClick = LabelClick\n")), false,
         {"TestForm.Label.OnDblClick", "TLabel"}},
        {"handler nobody gave", With("  object Label: TLabel\n    OnClick = Missing\n  end\n"), false,
         {"TestForm.Label.OnClick", "Missing"}},
        {"handler bound nowhere", With(kLabel), true, {"TestForm", "Spare"}},
        {"handler bound to a value", With("  object Label: TLabel\n    OnClick = 3\n  end\n"), false,
         {"TestForm.Label.OnClick", "整数 3"}},
        {"form of another class", "object TestForm: TLabel\nend\n", false, {"TestForm", "TLabel"}},
        {"two objects of one name", With(kLabel + kLabel), false, {"TestForm.Label"}},
        {"object inside a control", With("  object Label: TLabel\n    object Inner: TLabel\n    end\n  end\n"), false,
         {"TestForm.Label", "TLabel"}},
        {"text for an integer", With(LabelWith("    Left = \"4\"\n")), false, {"TestForm.Label.Left", "整数"}},
        {"negative width", With(LabelWith("    Width = -1\n")), false, {"TestForm.Label.Width", "-1"}},
        {"integer out of range", With(LabelWith("    Left = 3000000000\n")), false, {"TestForm.Label.Left"}},
        {"unknown colour", With(LabelWith("    Color = clPink\n")), false, {"TestForm.Label.Color", "clPink"}},
        {"not a boolean", With(LabelWith("    WordWrap = yes\n")), false, {"TestForm.Label.WordWrap", "yes"}},
        {"unknown font", With(LabelWith("    Font.Name = \"No Such Font\"\n")), false,
         {"TestForm.Label.Font.Name", "No Such Font"}},
        {"zero font height", With(LabelWith("    Font.Height = 0\n")), false, {"TestForm.Label.Font.Height"}},
        {"unknown font style", With(LabelWith("    Font.Style = [fsHeavy]\n")), false,
         {"TestForm.Label.Font.Style", "fsHeavy"}},
        {"text outside code page 932", With(LabelWith("    Caption = \"a😀\"\n")), false,
         {"TestForm.Label.Caption", "2 バイト目"}},
        {"border with a frame", FormDesign("  BorderStyle = bsSingle\n" + kLabel + kTimer), false,
         {"TestForm.BorderStyle", "bsSingle", "bsNone"}},
        {"button that is not flat",
         With(kLabel, "  object Button: TSpeedButton\n    Flat = false\n  end\n"), false, {"TestForm.Button"}},
    };
    for (const Case& c : cases) {
        const std::string message = LoadError(c.design, c.spareHandler);
        ASSERT_FALSE(message.empty()) << c.what << ": loaded";
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message << " lacks " << part;
    }
}

TEST(DesignParser, MalformedDesignsNameTheLine) {
    struct Case {
        const char* what;
        std::string design;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "# nothing\n\n", "オブジェクトがありません"},
        {"missing end", "object F: TForm\n  object L: TLabel\n  end\n", "1 行目"},
        {"stray end", "object F: TForm\nend\nend\n", "3 行目"},
        {"second top-level object", "object F: TForm\nend\nobject G: TForm\nend\n", "3 行目"},
        {"property outside an object", "Left = 1\nobject F: TForm\nend\n", "1 行目"},
        {"no colon", "object F TForm\nend\n", "1 行目"},
        {"junk after the class", "object F: TForm x\nend\n", "1 行目"},
        {"no equals sign", "object F: TForm\n  Left 1\nend\n", "2 行目"},
        {"no value", "object F: TForm\n  Left =\nend\n", "2 行目"},
        {"unterminated text", "object F: TForm\n  Caption = \"abc\nend\n", "2 行目"},
        {"unknown escape", "object F: TForm\n  Caption = \"a\\q\"\nend\n", "2 行目"},
        {"junk after the value", "object F: TForm\n  Left = 1 2\nend\n", "2 行目"},
        {"letters after digits", "object F: TForm\n  Left = 12px\nend\n", "2 行目"},
        {"unclosed list", "object F: TForm\n  Font.Style = [fsBold\nend\n", "2 行目"},
        {"property given twice", "object F: TForm\n  Left = 1\n  Left = 2\nend\n", "3 行目"},
    };
    for (const Case& c : cases) {
        try {
            ParseDesign(c.design);
            ADD_FAILURE() << c.what << ": parsed";
        } catch (const Exception& error) {
            const std::string message = ShiftJisToUtf8(error.Message().View());
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(DesignParser, ReadsValuesOfEveryKind) {
    const DesignObject root = ParseDesign(
        "# comment\r\nobject F: TForm\r\n  Caption = \"a\\\"b\\\\c\\r\\n\\td\"\r\n  Left = -12\r\n"
        "  Color = clBtnFace\r\n  Images = [\"x\", \"y\"]\r\n  Font.Style = []\r\n  object L: TLabel\r\n  end\r\nend");
    EXPECT_EQ(root.name, "F");
    EXPECT_EQ(root.className, "TForm");
    ASSERT_EQ(root.properties.size(), 5u);
    EXPECT_EQ(root.properties[0].value.text, "a\"b\\c\r\n\td");
    EXPECT_EQ(root.properties[1].value.integer, -12);
    EXPECT_EQ(root.properties[2].value.kind, DesignValue::Kind::Identifier);
    EXPECT_EQ(root.properties[3].value.items.size(), 2u);
    EXPECT_EQ(root.properties[3].value.items[1].text, "y");
    EXPECT_EQ(root.properties[4].key, "Font.Style");
    EXPECT_TRUE(root.properties[4].value.items.empty());
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].line, 8);
}
