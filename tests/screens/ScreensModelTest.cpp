// The shared screens' logic: the error alert, the window's confirmation, the keyboard's velocity
// control and the support menu.

#include "VemoLibrary/controls/PlainParameterViewModel.h"
#include "VemoLibrary/model/Pasteboard.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/screens/SupportContact.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <vector>

namespace vemo {
namespace {

// The alert is shown only while it holds an error. Confirming runs onDismiss once and clears the
// error, so a second confirm finds nothing to act on.
TEST(ErrorAlertModifier, OKRunsTheDismissActionOnceAndTakingTheAlertDownClearsTheError) {
    ErrorAlertModifier alert;
    int dismissed = 0;
    alert.onDismiss = [&] { ++dismissed; };
    alert.setError(VemoError("Preset Not Found", "“Pad” could not be found."));
    EXPECT_TRUE(alert.isPresented());
    EXPECT_EQ(alert.title(), "Preset Not Found");
    EXPECT_EQ(alert.message(), "“Pad” could not be found.");
    EXPECT_EQ(alert.buttonTitle(), "OK");
    alert.confirm();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(alert.isPresented());
    alert.confirm();
    EXPECT_EQ(dismissed, 1) << "nothing to confirm";

    alert.setError(VemoError("A", "B"));
    // Setting no error takes the alert down without running the dismiss action.
    alert.setError(std::nullopt);
    EXPECT_FALSE(alert.isPresented());
    alert.setError(VemoError("A", "B"));
    // Setting presented to true cannot raise an alert on its own. Setting it to false clears the
    // error, the same as a system dismissal.
    alert.setPresented(true);
    EXPECT_TRUE(alert.isPresented()) << "true does nothing";
    alert.setPresented(false);
    EXPECT_FALSE(alert.error());
    EXPECT_EQ(dismissed, 1) << "withdrawn by code or the system: no dismiss action";
}

// Only the latest request's handler hears the choice. When nothing has been set, the dialog shows
// its default message and cancel title.
TEST(ConfirmationDialogViewModel, TheAnswerReachesTheHandlerOfTheRequestInPlace) {
    ConfirmationDialogViewModel dialog;
    std::vector<std::pair<int, bool>> answers;
    const auto request = [&](int id) {
        return ConfirmationDialogData{
            QStringLiteral("Delete “Pad”?"), QStringLiteral("Delete"),
            [&answers, id](bool confirmed) { answers.emplace_back(id, confirmed); }};
    };
    EXPECT_FALSE(dialog.isPresented());
    EXPECT_EQ(dialog.message(), "This action can not be undone.");
    EXPECT_EQ(dialog.cancelTitle(), "Cancel");

    dialog.setData(request(1));
    // Request 2 replaces request 1, so the recorded answer is {2, true} and request 1 is never
    // called.
    dialog.setData(request(2));
    EXPECT_EQ(dialog.title(), "Delete “Pad”?");
    EXPECT_EQ(dialog.actionTitle(), "Delete");
    dialog.choose(true);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_FALSE(dialog.isPresented());

    dialog.setData(request(3));
    dialog.choose(false);
    EXPECT_EQ(answers.back(), std::make_pair(3, false));

    dialog.setData(request(4));
    // The dialog is withdrawn before a choice is made, so choose(true) reaches no handler and the
    // answer count stays at 2.
    dialog.setData(std::nullopt);
    dialog.choose(true);
    EXPECT_EQ(answers.size(), 2u) << "a withdrawn request hears nothing";
}

TEST(ConfirmationDialogViewModel, AHandlerMayAskForTheNextConfirmation) {
    ConfirmationDialogViewModel dialog;
    bool secondAsked = false;
    // The first handler presents a second request from inside choose(). The dialog must then show
    // that new request instead of clearing it after the handler returns.
    dialog.setData(
        ConfirmationDialogData{"First?", "Go", [&](bool) {
                                   dialog.setData(ConfirmationDialogData{
                                       "Second?", "Go", [&](bool) { secondAsked = true; }});
                               }});
    dialog.choose(true);
    ASSERT_TRUE(dialog.isPresented());
    EXPECT_EQ(dialog.title(), "Second?");
    dialog.choose(true);
    EXPECT_TRUE(secondAsked);
}

TEST(MusicalKeyboardModel, TheVelocityControlStoresWholeVelocities) {
    MusicalKeyboardModel keyboard;
    EXPECT_EQ(keyboard.velocity(), 100);
    EXPECT_EQ(keyboard.availableWidth(), 0.0);
    QObject owner;
    PlainParameterViewModel* velocity = keyboard.makeVelocityViewModel(&owner);
    EXPECT_EQ(velocity->displayName(), "Velocity");
    EXPECT_EQ(velocity->displayValue(), "100");
    // 64.7 is stored as 64, which shows the fraction is cut off rather than rounded, since
    // rounding would give 65.
    velocity->setParameterValue(64.7);
    EXPECT_EQ(keyboard.velocity(), 64);
    EXPECT_EQ(keyboard.makeVelocityViewModel(&owner)->displayValue(), "64")
        << "a new control starts from the current velocity";

    QSignalSpy width(&keyboard, &MusicalKeyboardModel::availableWidthChanged);
    keyboard.setAvailableWidth(1024);
    // Setting the same width a second time emits nothing, so the spy counts 1.
    keyboard.setAvailableWidth(1024);
    EXPECT_EQ(width.count(), 1);
}

TEST(SupportContact, TheMailCarriesTheBodyOnlyWhenThereIsOneAndTheCopyIsTheAddress) {
    SupportContact contact;
    const QUrlQuery plain(contact.mailUrl());
    // With no body set, the mail URL carries only the subject in its query.
    ASSERT_EQ(plain.queryItems().size(), 1) << "undefined: no body";
    EXPECT_EQ(plain.queryItemValue("subject"), "Vemo Support");
    contact.setMailBody(QStringLiteral("Hello & more"));
    const QUrlQuery withBody(contact.mailUrl());
    ASSERT_EQ(withBody.queryItems().size(), 2);
    EXPECT_EQ(withBody.queryItems()[0].first, "subject");
    // The body comes after the subject and decodes back in full, including the ampersand that
    // would otherwise split the query.
    EXPECT_EQ(withBody.queryItemValue("body", QUrl::FullyDecoded), "Hello & more");

    // A pasteboard that records the last string set, so the test can see what the contact copied.
    struct RecordingPasteboard : Pasteboard {
        std::optional<QString> text;
        bool hasStrings() const override { return text.has_value(); }
        std::optional<QString> string() const override { return text; }
        void setString(const QString& value) override { text = value; }
    } pasteboard;
    pasteboard.text = QStringLiteral("something else");
    Pasteboard* const previous = Pasteboard::general();
    // The recording pasteboard is installed for the copy only; the previous one is put back before
    // any check can fail and leave it in place.
    Pasteboard::setGeneral(&pasteboard);
    contact.copyEmailAddress();
    Pasteboard::setGeneral(previous);
    EXPECT_EQ(pasteboard.text, TextConstants::supportEmail);
    // openMailApp returns false here, since nothing is available to open the mail app.
    EXPECT_FALSE(contact.openMailApp()) << "without an engine there is nothing to open it";
}

} // namespace
} // namespace vemo
