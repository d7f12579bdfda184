// The window's small views on their own: the spacers and lines every layout is built from, the
// error alert, the help page, and the toolbar and main view given models of their own.

#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>

namespace vemo::test {
namespace {

using WindowViews = QmlViewTest;

TEST_F(WindowViews, FixedGapsKeepTheirSizeWhereFlexibleOnesGiveWay) {
    QQuickItem* view = load(R"(
import QtQuick
import QtQuick.Layouts
import Vemo.Screens
Item {
    RowLayout {
        objectName: "row"
        width: 100; height: 40; spacing: 0
        Rectangle { implicitWidth: 90; implicitHeight: 10; Layout.fillWidth: true }
        ZeroSpacer { objectName: "zero" }
        HSpacer { objectName: "gap"; size: 12 }
        VLine { objectName: "vline"; thickness: 2 }
    }
    ColumnLayout {
        y: 50; width: 100; height: 40; spacing: 0
        VSpacer { objectName: "vgap"; size: 7 }
        HLine { objectName: "hline"; thickness: 3; color: "red" }
        ZeroSpacer {}
    }
})",
                            {120, 100});
    ASSERT_NE(view, nullptr);
    // The zero spacer gives up its width while the fixed gap and line keep theirs, leaving 86 to
    // the fill-width rectangle.
    EXPECT_EQ(find("zero")->width(), 0.0) << "shrinks to nothing when space is short";
    EXPECT_EQ(find("gap")->width(), 12.0);
    EXPECT_EQ(find("vline")->width(), 2.0);
    // The vertical line spans the row's full 40 height.
    EXPECT_EQ(find("vline")->height(), 40.0) << "a line across the row's height";
    EXPECT_EQ(find("vgap")->height(), 7.0);
    EXPECT_EQ(find("hline")->width(), 100.0);
    EXPECT_EQ(find("hline")->height(), 3.0);
    // The column starts at y 50 with its 7 gap, so the red 3-high line covers y 57 to 60 and the
    // sampled y 58 falls inside it.
    EXPECT_EQ(pixel({50, 58}), QColor("red")) << "the caller's colour";
}

TEST_F(WindowViews, TheErrorAlertShowsItsErrorVerbatimAndOKOrReturnTakesItDown) {
    // The modifier drives the alert: setting an error presents it, and onDismiss counts each
    // dismissal through OK.
    ErrorAlertModifier modifier;
    int dismissed = 0;
    modifier.onDismiss = [&] { ++dismissed; };
    // Passed as a required property so the QML alert binds to this C++ object.
    QQuickItem* view = load("import QtQuick\nimport Vemo.Screens\nItem {\n"
                            "    required property ErrorAlertModifier modifier\n"
                            "    ErrorAlert { modifier: parent.modifier } }",
                            {480, 320}, {{"modifier", QVariant::fromValue(&modifier)}});
    ASSERT_NE(view, nullptr);
    auto* dialog = view->findChild<QObject*>("errorAlertDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->property("visible").toBool()) << "no error, no alert";

    // The message holds markup, which the alert must show as typed.
    modifier.setError(VemoError("Preset Not Found", "<b>Pad</b> is gone."));
    // Lets the dialog's visibility follow the newly set error.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->property("visible").toBool());
    auto* title = view->findChild<QQuickItem*>("alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Preset Not Found");
    EXPECT_EQ(view->findChild<QQuickItem*>("alertMessage")->property("text").toString(),
              "<b>Pad</b> is gone.");
    auto* ok = view->findChild<QQuickItem*>("errorAlertOK");
    ASSERT_NE(ok, nullptr);
    click(ok->mapToScene({ok->width() / 2, ok->height() / 2}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(modifier.isPresented());

    modifier.setError(VemoError("Again", "Return confirms."));
    QCoreApplication::processEvents();
    // Return acts as OK and runs the dismiss action.
    key(Qt::Key_Return);
    EXPECT_EQ(dismissed, 2);
    EXPECT_FALSE(dialog->property("visible").toBool());

    modifier.setError(VemoError("Escape", "Takes it down."));
    QCoreApplication::processEvents();
    // Escape takes the alert down without running the dismiss action.
    key(Qt::Key_Escape);
    EXPECT_FALSE(modifier.isPresented());
    EXPECT_EQ(dismissed, 2) << "only OK runs the dismiss action";
    host().clear(); // before the modifier goes
}

TEST_F(WindowViews, AHelpPageKeepsItsWidthBetween320And800Points) {
    // A short document with no description or footer keeps the page at its 320 minimum width and
    // hides both parts.
    DocumentHelpViewModel short_(HelpDocument{"Short", std::nullopt, {{"A", "B"}}, std::nullopt});
    QQuickItem* view = load("import Vemo.Main\nDocumentHelpView {}", {500, 400},
                            {{"viewModel", QVariant::fromValue(&short_)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->implicitWidth(), 320.0);
    EXPECT_GE(view->implicitHeight(), 160.0);
    EXPECT_EQ(find("helpHeader")->property("text").toString(), "Short");
    EXPECT_EQ(find("helpHeader")->height(), 56.0);
    EXPECT_FALSE(find("helpFooter")->isVisible());
    EXPECT_FALSE(find("helpDescription")->isVisible());

    // A 2000-character description pushes the width to the 800 maximum, and with its last field
    // set the footer shows.
    DocumentHelpViewModel long_(HelpDocument{"Long", QString(2000, u'x'), {}, "Released"});
    view = load("import Vemo.Main\nDocumentHelpView {}", {500, 400},
                {{"viewModel", QVariant::fromValue(&long_)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->implicitWidth(), 800.0);
    EXPECT_TRUE(find("helpFooter")->isVisible());
    host().clear(); // before the pages' models go
}

TEST_F(WindowViews, TheToolbarAndTheMainViewLoadWithModelsOfTheirOwn) {
    MainViewInfo info(&theme());
    // Size and keyboard are set so a shown view lays out its toolbar and keyboard slot.
    info.setWindowSize({1024, 768});
    info.setMusicalKeyboardEnabled(true);
    VemoLabViewModel lab;
    lab.setUsedLabModuleTypes({ModuleType::reverb});
    MainViewModel flags(nullptr);
    MusicalKeyboardModel keyboard;
    ConfirmationDialogViewModel confirmation;
    const QVariantMap models{
        {"mainViewInfo", QVariant::fromValue(&info)},
        {"vemoLabViewModel", QVariant::fromValue(&lab)},
        {"mainViewModel", QVariant::fromValue(&flags)},
        {"musicalKeyboardModel", QVariant::fromValue(&keyboard)},
        {"confirmationDialogViewModel", QVariant::fromValue(&confirmation)},
    };
    QQuickItem* view = load("import Vemo.Main\nMainView {}", {1024, 768}, models);
    ASSERT_NE(view, nullptr);
    // The main view starts hidden, so its loader has created nothing.
    EXPECT_EQ(view->findChild<QQuickItem*>("toolbar"), nullptr)
        << "off screen: nothing at all, not even the background";
    // Making it visible loads the toolbar, its lab button and, as the keyboard is enabled, the
    // keyboard slot.
    info.setMainViewVisible(true);
    QCoreApplication::processEvents();
    ASSERT_NE(view->findChild<QQuickItem*>("toolbar"), nullptr);
    ASSERT_NE(view->findChild<QQuickItem*>("labButton"), nullptr);
    EXPECT_NE(view->findChild<QQuickItem*>("musicalKeyboardSlot"), nullptr) << "keyboard on";
    info.setMainViewVisible(false);
    // The loader lets its item go later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the deferred deletes have run, the toolbar is gone.
    EXPECT_EQ(view->findChild<QQuickItem*>("toolbar"), nullptr);
    host().clear(); // before the models go
}

} // namespace
} // namespace vemo::test
