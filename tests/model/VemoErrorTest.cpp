/*
 * Checks that audio unit component type codes map to the unit kinds and back, and that every
 * VemoError factory produces a fixed title and message. Each error must give the same text through
 * message, localizedDescription and what(). It must also be throwable and catchable as a
 * std::exception, with what() holding UTF-8 text.
 */
#include "VemoLibrary/model/VemoError.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo {
namespace {

TEST(VemoAudioUnitType, ComponentTypesMapToKindsAndBack) {
    // Only three component types are recognised. "aufx" and a zero code both yield no kind.
    EXPECT_EQ(audioUnitType(fourCharCode("aumu")), VemoAudioUnitType::instrument);
    EXPECT_EQ(audioUnitType(fourCharCode("aumf")), VemoAudioUnitType::audioEffect);
    EXPECT_EQ(audioUnitType(fourCharCode("aumi")), VemoAudioUnitType::midiEffect);
    EXPECT_EQ(audioUnitType(fourCharCode("aufx")), std::nullopt);
    EXPECT_EQ(audioUnitType(0), std::nullopt);
    // componentTypeString is the reverse of audioUnitType for each supported kind.
    EXPECT_EQ(componentTypeString(VemoAudioUnitType::instrument), "aumu");
    EXPECT_EQ(componentTypeString(VemoAudioUnitType::audioEffect), "aumf");
    EXPECT_EQ(componentTypeString(VemoAudioUnitType::midiEffect), "aumi");
    EXPECT_EQ(appComponentSubType, 0x56656D4Fu);   // 'VemO'
    EXPECT_EQ(componentManufacturer, 0x5456524Eu); // 'TVRN'
    // Bytes that are not printable characters show as a question mark each; here the two low bytes
    // do.
    EXPECT_EQ(fourCharCodeText(0x61750A01), "au??");
}

TEST(VemoError, EveryFactoryGivesItsTitleAndMessage) {
    // Factories that take an exception use its what() text as their whole message.
    const std::runtime_error details("The disk is full.");
    // Names inside messages are wrapped in curly quotes. The second name in a rename message uses
    // straight quotes instead.
    const QString lq = QStringLiteral("\u201C"), rq = QStringLiteral("\u201D");
    struct Case {
        const char* factory;
        VemoError error;
        QString title;
        QString message;
    };
    // Each row pairs a factory call with its title and message. The overloads given std::nullopt
    // describe "the audio unit state" instead of a named preset. presetImportFailed names the file
    // only for exactly one path; with zero or two paths it says "Selected presets".
    // presetExportFailed takes a file URL and shows only its file name. audioUnitLoadFailed
    // appends a "More Info" block only when it is given text.
    const Case cases[] = {
        {"audioUnitTypeNotSupported", VemoError::audioUnitTypeNotSupported(fourCharCode("aufx")),
         "Audio Unit Type Not Supported",
         "Vemo can't load as the aufx Audio Unit type.\n\nThe supported types are: aumu, aumf, "
         "aumi."},
        {"unexpectedError", VemoError::unexpectedError(details), "Unexpected Error",
         "The disk is full."},
        {"unexpectedError text", VemoError::unexpectedError(QStringLiteral("Gone.")),
         "Unexpected Error", "Gone."},
        {"presetStorageAccessFailed", VemoError::presetStorageAccessFailed(),
         "Preset Storage Access Failed", "Stored user presets couldn't be accessed."},
        {"presetNotFound", VemoError::presetNotFound("Bass"), "Preset Not Found",
         "The " + lq + "Bass" + rq + " preset couldn't be found."},
        {"presetAccessFailed", VemoError::presetAccessFailed("Bass"), "Preset Access Failed",
         "The " + lq + "Bass" + rq + " preset file couldn't be accessed."},
        {"unexpectedPresetFormat named", VemoError::unexpectedPresetFormat(QString("Bass")),
         "Unexpected Preset Format",
         "The " + lq + "Bass" + rq + " preset couldn't be loaded, as it's in unexpected format."},
        {"unexpectedPresetFormat state", VemoError::unexpectedPresetFormat(std::nullopt),
         "Unexpected Preset Format",
         "The audio unit state couldn't be loaded, as it's in unexpected format."},
        {"newerStateFormat named", VemoError::newerStateFormat(QString("Bass")), "Version Mismatch",
         "Couldn't load the " + lq + "Bass" + rq +
             " preset, as it was created using a newer version of Vemo.\n\nDownload the latest "
             "version from the App Store."},
        {"newerStateFormat state", VemoError::newerStateFormat(std::nullopt), "Version Mismatch",
         "Couldn't load the audio unit state, as it was created using a newer version of "
         "Vemo.\n\nDownload the latest version from the App Store."},
        {"createFailedWithGroupNameAlreadyExists",
         VemoError::createFailedWithGroupNameAlreadyExists("Pads"), "Group Create Failed",
         "A preset group with the name " + lq + "Pads" + rq + " already exists."},
        {"renameFailedWithGroupNameAlreadyExists",
         VemoError::renameFailedWithGroupNameAlreadyExists("Pads"), "Group Rename Failed",
         "A preset group with the name " + lq + "Pads" + rq + " already exists."},
        {"groupCreateFailed", VemoError::groupCreateFailed("Pads"), "Group Create Failed",
         "The " + lq + "Pads" + rq + " preset group couldn't be created"},
        {"groupRenameFailed", VemoError::groupRenameFailed("Pads", "Keys"), "Group Rename Failed",
         "The " + lq + "Pads" + rq + " preset group couldn't be renamed to \"Keys\""},
        {"userGroupDeleteAllFailed", VemoError::userGroupDeleteAllFailed(),
         "Preset Delete All Failed", "Presets in the User group couldn't be deleted."},
        {"groupDeleteFailed", VemoError::groupDeleteFailed("Pads"), "Group Delete Failed",
         "The " + lq + "Pads" + rq + " group couldn't be deleted."},
        {"presetSaveFailed", VemoError::presetSaveFailed("Bass"), "Preset Save Failed",
         "The " + lq + "Bass" + rq + " preset couldn't be saved."},
        {"renameFailedWithPresetNameAlreadyExists",
         VemoError::renameFailedWithPresetNameAlreadyExists("Bass"), "Preset Rename Failed",
         "A preset with the name " + lq + "Bass" + rq + " already exists."},
        {"presetRenameFailed", VemoError::presetRenameFailed("Bass", "Lead"),
         "Preset Rename Failed",
         "The " + lq + "Bass" + rq + " preset couldn't be renamed to \"Lead\""},
        {"presetDeleteFailed", VemoError::presetDeleteFailed("Bass"), "Preset Delete Failed",
         "The " + lq + "Bass" + rq + " preset couldn't be deleted."},
        {"presetImportFailed one", VemoError::presetImportFailed({"/tmp/in/Pad 1.vemo"}, "User"),
         "Preset Import Failed",
         "The " + lq + "Pad 1.vemo" + rq + " preset couldn't be imported into the " + lq + "User" +
             rq + " group."},
        {"presetImportFailed two", VemoError::presetImportFailed({"/a.vemo", "/b.vemo"}, "User"),
         "Preset Import Failed",
         "Selected presets couldn't be imported into the " + lq + "User" + rq + " group."},
        {"presetImportFailed none", VemoError::presetImportFailed({}, "User"),
         "Preset Import Failed",
         "Selected presets couldn't be imported into the " + lq + "User" + rq + " group."},
        {"presetImportFailed details", VemoError::presetImportFailed(details),
         "Preset Import Failed", "The disk is full."},
        {"presetExportFailed", VemoError::presetExportFailed("file:///x/Keys/Lead.vemo", "Keys"),
         "Preset Export Failed", "The " + lq + "Lead.vemo" + rq + " preset couldn't be exported."},
        {"presetExportFailed details", VemoError::presetExportFailed(details),
         "Preset Export Failed", "The disk is full."},
        {"noPresetsToExport", VemoError::noPresetsToExport("Pads"), "Nothing to Export",
         "The " + lq + "Pads" + rq + " group doesn't contain any presets."},
        {"audioUnitLoadFailed plain", VemoError::audioUnitLoadFailed(std::nullopt),
         "Audio Unit Load Failed", "The audio engine failed to load the Vemo audio unit."},
        {"audioUnitLoadFailed info", VemoError::audioUnitLoadFailed(QString("code -3000")),
         "Audio Unit Load Failed",
         "The audio engine failed to load the Vemo audio unit.\n\nMore Info:\ncode -3000"},
    };
    for (const Case& c : cases) {
        // Labels failures with the factory and variant, since many rows share a title.
        SCOPED_TRACE(c.factory);
        EXPECT_EQ(c.error.title(), c.title);
        EXPECT_EQ(c.error.message(), c.message);
        EXPECT_EQ(c.error.localizedDescription(), c.message);
        // what() returns bytes, so it is decoded as UTF-8. The curly quotes match only if the
        // error stores its text in that encoding.
        EXPECT_EQ(QString::fromUtf8(c.error.what()), c.message);
    }
}

TEST(VemoError, IsThrownAndCaughtAsAnException) {
    try {
        // A name with a non-ASCII letter checks that the UTF-8 conversion survives being caught
        // through the std::exception base.
        throw VemoError::presetNotFound(QStringLiteral("Kl\u00E4nge"));
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The \u201CKl\u00E4nge\u201D preset couldn't be found."));
    }
}

} // namespace
} // namespace vemo
