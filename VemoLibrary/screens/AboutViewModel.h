#pragma once

#include "VemoLibrary/theme/UrlOpener.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace vemo {

class MainViewModel;

/// The state and texts of the About page: which of its two renderings is shown (the product's
/// own, or the emoji with the title and the maker's name in the Georgian script), the version
/// row, the height the content keeps, the maker's link, and the presenter's flag that the page
/// clears when it goes. Main thread.
class AboutViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// The second rendering; false whenever a page is made.
    Q_PROPERTY(bool displayTitleInGeorgian READ displayTitleInGeorgian WRITE
                   setDisplayTitleInGeorgian NOTIFY renderingChanged)
    /// The emblem of the second rendering, one emoji.
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY renderingChanged)
    /// The maker's name on the credit link.
    Q_PROPERTY(QString artist READ artist NOTIFY renderingChanged)
    /// "<short version> (<build>)" of this build; "" when either part is unknown, which hides
    /// the version row.
    Q_PROPERTY(QString versionInformation READ versionInformation WRITE setVersionInformation NOTIFY
                   versionInformationChanged)
    /// "Version " followed by the version information; "" without it.
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionInformationChanged)
    Q_PROPERTY(bool hasVersion READ hasVersion NOTIFY versionInformationChanged)
    Q_PROPERTY(QString creditHeading READ creditHeading CONSTANT)
    /// Two lines: the years and the maker, then the rights.
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    /// The height the page is given, points.
    Q_PROPERTY(double availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY
                   availableHeightChanged)
    /// Below the content's minimum height the content scrolls at that height.
    Q_PROPERTY(bool isScrolling READ isScrolling NOTIFY availableHeightChanged)
    /// The content's height: what the page is given, never less than the minimum.
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY availableHeightChanged)

public:
    /// The content never gets less height than this, points.
    static constexpr double minimumContentHeight = 300.0;

    explicit AboutViewModel(QObject* parent = nullptr);
    /// A page that goes without saying so clears the flag all the same.
    ~AboutViewModel() override;

    bool displayTitleInGeorgian() const { return georgian; }
    void setDisplayTitleInGeorgian(bool inGeorgian);
    static QString emoji();
    QString title() const;
    QString artist() const;
    const QString& versionInformation() const { return version; }
    void setVersionInformation(const QString& information);
    QString versionText() const;
    bool hasVersion() const { return !version.isEmpty(); }
    static QString creditHeading();
    static QString copyright();
    double availableHeight() const { return height; }
    void setAvailableHeight(double height);
    bool isScrolling() const { return height < minimumContentHeight; }
    double contentHeight() const;

    /// The presenter whose About flag the page clears when it goes: the window's, found when
    /// the model is complete.
    void setPresenter(MainViewModel* presenter);
    /// Where links that leave the page go: the window's UrlOpener unless one is given.
    void setUrlOpener(UrlOpener* opener);

    /// A tap on the emblem or the title: the other rendering, at once.
    Q_INVOKABLE void toggleRendering();
    /// The credit link: the maker's profile page, opened outside.
    Q_INVOKABLE void openMakerPage();
    /// The page has gone, however it was closed: the presenter's flag follows.
    Q_INVOKABLE void viewDidDisappear();
    /// The page was hidden (it has gone) or shown again (a new showing, in the ordinary
    /// rendering).
    Q_INVOKABLE void visibilityChanged(bool isVisible);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void renderingChanged();
    void versionInformationChanged();
    void availableHeightChanged();

private:
    bool georgian = false;
    QString version;
    double height = 0.0;
    QPointer<MainViewModel> presenter;
    /// The window's, found on first use (one of the page's own outside a window).
    UrlOpener* opener();

    QPointer<UrlOpener> urlOpener;
};

} // namespace vemo
