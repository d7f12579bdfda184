#pragma once

// A preset browser over a real store in a temporary folder: the User group, two custom groups
// and two factory groups, a confirmation dialog, and a review prompt that counts requests.

#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/settings/AppReview.h"
#include "tests/presets/PresetTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace vemo::test {

class BrowserFixture : public PresetStoreFixture {
protected:
    using Group = PresetManager::Group;
    using Path = PresetManager::Path;

    void SetUp() override {
        writeFactoryContent();
        for (const char* name : {"Bass One", "bright", "Pad"})
            writeDocument(userFolder() + "/" + name);
        writeDocument(customFolder() + "/Mine/Keys");
        writeDocument(customFolder() + "/Mine/Pad");
        QDir().mkpath(customFolder() + "/Empty");
        makeStore();
        makeBrowser();

        ReviewPrompt prompt;
        // Each request is eleven days after the last, so none is held back.
        prompt.now = [this] { return QDateTime::currentDateTimeUtc().addDays(11 * ++clockTicks); };
        prompt.firstWindowScene = [this] { return &scene; };
        AppReview::setReviewPrompt(prompt);
        reviewsBefore = AppReview::requestCount();
    }
    void TearDown() override { AppReview::setReviewPrompt({}); }

    void makeBrowser() {
        browser.reset();
        // The fixture owns the store; the browser holds it without owning it.
        browser = std::make_unique<PresetBrowserViewModel>(
            std::shared_ptr<PresetManager>(std::shared_ptr<void>(), store.get()));
        browser->setConfirmationDialog(&confirmation);
    }

    /// Runs what waits in the main loop (queued notices, review requests).
    static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    qsizetype reviews() const { return AppReview::requestCount() - reviewsBefore; }
    QString errorText() const {
        const auto& error = browser->error();
        return error ? error->title() + " / " + error->message() : QString();
    }
    /// Answers the pending confirmation, after checking its texts.
    void answer(const QString& title, const QString& action, bool confirmed) {
        ASSERT_TRUE(confirmation.data().has_value()) << title.toStdString();
        EXPECT_EQ(confirmation.title(), title);
        EXPECT_EQ(confirmation.actionTitle(), action);
        confirmation.choose(confirmed);
    }

    static inline const QString lq = QStringLiteral("\u201C");
    static inline const QString rq = QStringLiteral("\u201D");

    ConfirmationDialogViewModel confirmation;
    std::unique_ptr<PresetBrowserViewModel> browser;
    QObject scene;
    int clockTicks = 0;
    qsizetype reviewsBefore = 0;
};

} // namespace vemo::test
