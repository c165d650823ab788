// The real error box: whatever its message, it fits on the screen.

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/forms/ErrorBox.h"

namespace {
struct ShownBox {
    QRect geometry;
    QString details;
};

// Shows the box, notes what it looks like once it is up, and closes it.
ShownBox ShowAndClose(const std::string& text) {
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown.geometry = box->frameGeometry();
        shown.details = box->detailedText();
        box->accept();
    });
    ShowErrorBox(AnsiString("Velquora"), AnsiString(text));
    return shown;
}

TEST(ErrorBox, FitsOnTheScreenHoweverLongItsText) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const std::string code(3000, 'x');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a short message", "short"},
        {"a long test code", "テーブル '" + code + "h' がありません ('" + code + "h.csv'、'" + code + "h.db' を探しました)"},
        {"long words", std::string(20000, 'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownBox shown = ShowAndClose(c.text);
        ASSERT_FALSE(shown.geometry.isEmpty()) << "no box came up";
        EXPECT_LE(shown.geometry.width(), screen.width());
        EXPECT_LE(shown.geometry.height(), screen.height());
        EXPECT_EQ(shown.details.isEmpty(), c.text.size() < 1000) << "a long message is whole among the details";
    }
}
}  // namespace
