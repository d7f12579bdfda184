/*
 * Backs the About page. Title and artist switch between two renderings on one flag, the version
 * row comes from the unit's version information, and the content height never drops below a
 * minimum. The presenter is found through the view environment when QML completes the object. Its
 * About flag is cleared when the page hides or the model is destroyed. Links go through a
 * UrlOpener that is found or made on first use.
 */
#include "VemoLibrary/screens/AboutViewModel.h"

#include "VemoLibrary/model/Links.h"
#include "VemoLibrary/model/TextConstants.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "VemoLibrary/theme/ViewEnvironment.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <QQmlEngine>

#include <algorithm>

namespace vemo {

// Starts from the unit's version information, or an empty string when there is none, which hides
// the version row.
AboutViewModel::AboutViewModel(QObject* parent)
    : QObject(parent), version(VemoAudioUnit::versionInformation().value_or(QString())) {}

AboutViewModel::~AboutViewModel() {
    // Clears the presenter's flag even when the page never reported hiding; the QPointer skips a
    // presenter that is already destroyed.
    viewDidDisappear();
}

QString AboutViewModel::emoji() {
    return TextConstants::foxEmoji;
}

QString AboutViewModel::title() const {
    return georgian ? TextConstants::productTitleInGeorgian : TextConstants::productTitleKey;
}

QString AboutViewModel::artist() const {
    return georgian ? TextConstants::productArtistInGeorgian : TextConstants::productArtist;
}

void AboutViewModel::setVersionInformation(const QString& information) {
    if (information == version) return;
    version = information;
    Q_EMIT versionInformationChanged();
}

QString AboutViewModel::versionText() const {
    return version.isEmpty() ? QString() : QStringLiteral("Version ") + version;
}

QString AboutViewModel::creditHeading() {
    return QStringLiteral("Design & Engineering");
}

QString AboutViewModel::copyright() {
    return QStringLiteral("\u00A9 2021\u20132025 Tovrin\nAll rights reserved.");
}

void AboutViewModel::setAvailableHeight(double newHeight) {
    if (newHeight == height) return;
    height = newHeight;
    Q_EMIT availableHeightChanged();
}

double AboutViewModel::contentHeight() const {
    // With 250 points available the content keeps 300 and scrolls; with 420 it takes 420.
    return std::max(height, minimumContentHeight);
}

void AboutViewModel::setPresenter(MainViewModel* newPresenter) {
    presenter = newPresenter;
}

void AboutViewModel::setUrlOpener(UrlOpener* newOpener) {
    urlOpener = newOpener;
}

UrlOpener* AboutViewModel::opener() {
    // Tries the engine's opener first; when none is found, the model makes its own child opener
    // and keeps it for later calls.
    if (!urlOpener) urlOpener = UrlOpener::of(qmlEngine(this));
    if (!urlOpener) urlOpener = new UrlOpener(this);
    return urlOpener;
}

void AboutViewModel::setDisplayTitleInGeorgian(bool inGeorgian) {
    if (inGeorgian == georgian) return;
    georgian = inGeorgian;
    Q_EMIT renderingChanged();
}

void AboutViewModel::toggleRendering() {
    setDisplayTitleInGeorgian(!georgian);
}

void AboutViewModel::openMakerPage() {
    opener()->openUrl(Links::tovrinOnX());
}

void AboutViewModel::viewDidDisappear() {
    if (presenter) presenter->setAboutViewPresented(false);
}

void AboutViewModel::visibilityChanged(bool isVisible) {
    // Each new showing starts in the ordinary rendering.
    if (isVisible)
        setDisplayTitleInGeorgian(false);
    else
        viewDidDisappear();
}

void AboutViewModel::componentComplete() {
    // A presenter set before completion is kept.
    if (presenter) return;
    if (const ViewEnvironment* environment = ViewEnvironment::of(qmlEngine(this)))
        setPresenter(qobject_cast<MainViewModel*>(environment->mainViewModel()));
}

} // namespace vemo
