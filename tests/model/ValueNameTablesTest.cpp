/*
 * Checks the name tables for MIDI notes, MIDI controllers and tempo-synced divisions. Each table
 * is read through its accessor and compared by index, or as a whole list, against literal values.
 */
#include "VemoLibrary/model/ValueNameTables.h"

#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ValueNameTables, NoteNames) {
    const QStringList& notes = midiNoteNames();
    // There is one name per MIDI note number. Note 0 is C-2 and note 60 is C3, so each block of 12
    // notes raises the octave number by one.
    ASSERT_EQ(notes.size(), 128);
    EXPECT_EQ(notes[0], "C-2");
    EXPECT_EQ(notes[1], QStringLiteral("C\u266F-2"));
    EXPECT_EQ(notes[12], "C-1");
    EXPECT_EQ(notes[60], "C3");
    EXPECT_EQ(notes[61], QStringLiteral("C\u266F3"));
    EXPECT_EQ(notes[69], "A3");
    EXPECT_EQ(notes[127], "G8");
    // Sharps are written with the sharp sign character, never with "#".
    EXPECT_FALSE(notes.join("").contains('#'));
    // Both ends of the range are included: 58 to 61 yields four names.
    EXPECT_EQ(noteNames(58, 61),
              (QStringList{QStringLiteral("A\u266F2"), "B2", "C3", QStringLiteral("C\u266F3")}));
    EXPECT_EQ(pitchClassNames().size(), 12);
}

TEST(ValueNameTables, ControllerNamesAndTitles) {
    const QStringList& names = midiControllerNames();
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[3], "Control Change 3");
    EXPECT_EQ(names[66], "Sustenuto On/Off");
    EXPECT_EQ(names[88], "Hi-Res Vel Prefix");
    EXPECT_EQ(names[119], "Control Change 119");
    EXPECT_EQ(names[74], "MPE Slide/Brightness");
    EXPECT_EQ(names[127], "Poly Mode On");
    int unnamed = 0;
    // Controllers without a name of their own fall back to "Control Change" plus their number.
    // Counting those gives 43.
    for (const QString& name : names) unnamed += name.startsWith("Control Change ");
    EXPECT_EQ(unnamed, 43);
    // Titles add a "CC" prefix with the number and a colon, including for the unnamed fallbacks.
    EXPECT_EQ(midiControllerTitles()[0], "CC0: Bank Select MSB");
    EXPECT_EQ(midiControllerTitles()[7], "CC7: Channel Volume");
    EXPECT_EQ(midiControllerTitles()[3], "CC3: Control Change 3");
}

TEST(ValueNameTables, SyncDivisionNames) {
    struct Case {
        int first, count;
        QStringList names;
    };
    // The first field is an exponent of two and the second is how many consecutive exponents to
    // name. Negative exponents read as 1/2^-e, so -7 gives "1/128". Non-negative ones read as
    // 2^e/1. A count of zero gives an empty list.
    const Case cases[] = {
        {-7, 8, {"1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1"}},
        {-6, 7, {"1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1"}},
        {-6, 11, {"1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1", "8/1", "16/1"}},
        {0, 3, {"1/1", "2/1", "4/1"}},
        {-3, 0, {}},
        {63, 2, {"9223372036854775808/1", "0/1"}}, // a shift of 64 reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.count);
        EXPECT_EQ(syncDivisionNames(c.first, c.count), c.names);
    }
}

TEST(ValueNameTables, SyncDivisionNamesWithVariants) {
    const QStringList euclid = syncDivisionNamesWithVariants(-6, 0);
    // Zero reads here as "1" without "/1", unlike in syncDivisionNames. The "t" and "d" suffixes
    // mark triplet and dotted variants.
    EXPECT_EQ(euclid, (QStringList{"1/64", "1/32t", "1/64d", "1/32", "1/16t", "1/32d", "1/16",
                                   "1/8t", "1/16d", "1/8", "1/4t", "1/8d", "1/4", "1/2t", "1/4d",
                                   "1/2", "1/1t", "1/2d", "1"}));
    EXPECT_EQ(euclid.size(), 19);
    EXPECT_EQ(syncDivisionNamesWithVariants(-1, -1), (QStringList{"1/2", "1/1t", "1/2d"}));
    // With exponents 0 and 1 the plain values become "1" and "2", and the variants carry the same
    // bare form.
    EXPECT_EQ(syncDivisionNamesWithVariants(0, 1), (QStringList{"1", "2t", "1d", "2"}));
}

} // namespace
} // namespace vemo
