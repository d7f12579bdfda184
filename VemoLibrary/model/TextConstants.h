#pragma once

#include <QString>

namespace vemo::TextConstants {

/// The "audioUnit" value of every preset document written.
inline const QString branding = QStringLiteral("Vemo by Tovrin");
inline const QString productTitle = QStringLiteral("Vemo");
inline const QString gettingStartedWithVemo = QStringLiteral("Getting Started with Vemo");
inline const QString supportEmail = QStringLiteral("support@tovrin.com");
/// Between a value and its unit.
inline const QString hairSpace = QStringLiteral("\u200A");
/// Between two words of one label ("Mid / Side"); an identifier made from a label has "-".
inline const QString slashWithHairSpaces = QStringLiteral("\u200A/\u200A");
inline const QString plusSign = QStringLiteral("+");
/// U+2212, not the hyphen-minus.
inline const QString minusSign = QStringLiteral("\u2212");
inline const QString minusInfinity = QStringLiteral("\u2212inf");
/// Names the settings and the preset folders both deliverables share.
inline const QString appGroupIdentifier = QStringLiteral("group.com.tovrin.vemo");

// Texts shown through translation; the key is the text shown without one.
inline const QString productTitleKey = QStringLiteral("Vemo");
inline const QString productTitleInGeorgian = QStringLiteral("\u10D5\u10D4\u10DB\u10DD");
inline const QString productArtist = QStringLiteral("Tovrin");
inline const QString productArtistInGeorgian =
    QStringLiteral("\u10E2\u10DD\u10D5\u10E0\u10D8\u10DC\u10D8");
/// U+1F98A, one character.
inline const QString foxEmoji = QString::fromUtf8("\xF0\x9F\xA6\x8A");
inline const QString gettingStartedWithVemoKey = QStringLiteral("Getting Started with Vemo");

} // namespace vemo::TextConstants
