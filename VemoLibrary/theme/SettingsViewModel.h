#pragma once

#include "VemoLibrary/model/NumberFormatter.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// What the settings screen shows and does, for one presentation of it: the engine's tempo,
/// sample rate and plug-in type, the zoom and theme choices, and the text of the support mail.
/// The screen makes one and gives it the window's Settings and Theme; the tempo is taken when
/// the Settings arrive, and the plug-in type starts as its name, so each presentation starts
/// afresh.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::Settings* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(vemo::Theme* theme READ theme WRITE setTheme NOTIFY themeChanged)
    /// The application's own unit: the tempo is a field and background audio a switch.
    Q_PROPERTY(bool isApp READ isApp NOTIFY settingsChanged)
    /// Beats per minute, the value shown.
    Q_PROPERTY(double tempo READ tempo NOTIFY tempoChanged)
    /// The tempo with 0 to 3 fraction digits and the locale's decimal separator.
    Q_PROPERTY(QString tempoText READ tempoText NOTIFY tempoChanged)
    /// The engine's sample rate as a plain whole number.
    Q_PROPERTY(QString sampleRateText READ sampleRateText NOTIFY settingsChanged)
    /// "Instrument", "Audio Effect" or "MIDI Effect"; the four-character code instead while
    /// isPlugInTypeCodeViewEnabled.
    Q_PROPERTY(QString plugInTypeText READ plugInTypeText NOTIFY plugInTypeTextChanged)
    Q_PROPERTY(bool isPlugInTypeCodeViewEnabled READ isPlugInTypeCodeViewEnabled WRITE
                   setPlugInTypeCodeViewEnabled NOTIFY plugInTypeTextChanged)
    /// "75%" ... "150%", in order.
    Q_PROPERTY(QStringList zoomNames READ zoomNames CONSTANT)
    Q_PROPERTY(int selectedZoomIndex READ selectedZoomIndex NOTIFY appearanceChanged)
    Q_PROPERTY(QString selectedZoomName READ selectedZoomName NOTIFY appearanceChanged)
    /// "Vemo 1" ... "Custom", in order.
    Q_PROPERTY(QStringList themeNames READ themeNames CONSTANT)
    Q_PROPERTY(int selectedThemeIndex READ selectedThemeIndex NOTIFY appearanceChanged)
    Q_PROPERTY(QString selectedThemeName READ selectedThemeName NOTIFY appearanceChanged)
    /// The custom theme is selected, so its designer is offered.
    Q_PROPERTY(bool isThemeDesignerAvailable READ isThemeDesignerAvailable NOTIFY appearanceChanged)
    /// The accent of the rows that act (links, the guide, mail): see linkAccent().
    Q_PROPERTY(QColor linkAccent READ linkAccent NOTIFY appearanceChanged)
    /// The prepared body of a mail to support: two line feeds and "Vemo v" with the version;
    /// undefined when the version is unknown.
    Q_PROPERTY(QVariant mailBody READ mailBody CONSTANT)

public:
    explicit SettingsViewModel(QObject* parent = nullptr);

    Settings* settings() const { return settingsObject; }
    /// Takes the tempo in force.
    void setSettings(Settings* settings);
    Theme* theme() const { return themeObject; }
    void setTheme(Theme* theme);

    bool isApp() const { return settingsObject && settingsObject->isApp(); }
    double tempo() const { return shownTempo; }
    QString tempoText() const;
    QString sampleRateText() const;
    QString plugInTypeText() const;
    bool isPlugInTypeCodeViewEnabled() const { return showsTypeCode; }
    void setPlugInTypeCodeViewEnabled(bool enabled);
    static QStringList zoomNames();
    int selectedZoomIndex() const;
    QString selectedZoomName() const;
    static QStringList themeNames();
    int selectedThemeIndex() const;
    QString selectedThemeName() const;
    bool isThemeDesignerAvailable() const;
    QColor linkAccent() const;
    /// The accent that sets the rows that act apart from the rows that show a value, whose
    /// labels are in the parameter title colour: the platform's link blue of the colour scheme,
    /// or its orange where the title colour (a custom theme's) lies too near that blue.
    static QColor linkAccent(Theme::ColorScheme scheme, const QColor& parameterTitle);
    static QVariant mailBody();
    /// The mail body for a version text, or none without one.
    static std::optional<QString> mailBody(const std::optional<QString>& versionInformation);

    /// The tempo field was submitted: a number read from the text becomes the tempo shown, the
    /// tempo shown is applied (clamped by the settings; the plug-in applies nothing), then the
    /// tempo in force is shown. Unreadable text applies the tempo shown again.
    Q_INVOKABLE void submitTempo(const QString& text);
    /// A tap on the plug-in type row.
    Q_INVOKABLE void togglePlugInTypeCodeView();
    /// Selects the zoom at that index and lays every view out again at once.
    Q_INVOKABLE void selectZoom(int index);
    /// Selects the theme at that index; the views' colours move to it with the default
    /// animation.
    Q_INVOKABLE void selectTheme(int index);

    /// The formatter of the tempo: 0 to 3 fraction digits.
    static const NumberFormatter& tempoFormatter();

Q_SIGNALS:
    void settingsChanged();
    void themeChanged();
    void tempoChanged();
    void plugInTypeTextChanged();
    void appearanceChanged();

private:
    void setShownTempo(double tempo);

    QPointer<Settings> settingsObject;
    QPointer<Theme> themeObject;
    QMetaObject::Connection themeConnection;
    double shownTempo = 120.0;
    bool showsTypeCode = false;
};

} // namespace vemo
