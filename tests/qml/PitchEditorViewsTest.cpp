// The editors of the pitch processors, the small modulators and the Note Pad loaded offscreen
// and driven with synthesized mouse and key input.

#include "VemoLibrary/editors/modulation/FixedPitchModuleViewModel.h"
#include "VemoLibrary/editors/modulation/MacroButtonModuleViewModel.h"
#include "VemoLibrary/editors/modulation/NotePadEditorModel.h"
#include "VemoLibrary/editors/modulation/NotePadText.h"
#include "VemoLibrary/editors/modulation/PitchBendModuleViewModel.h"
#include "VemoLibrary/editors/modulation/PitchRatioModuleViewModel.h"
#include "VemoLibrary/editors/modulation/VibratoModuleViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "VemoLibrary/theme/UrlOpener.h"
#include "core/kernels/modulation/PitchBendModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/qml/AudioEditorViewTest.h"
#include "tests/qml/MenuReading.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace vemo::test {
namespace {

// loadEditor returns the editor the loader made, or null if the loader itself failed.
class PitchEditorViews : public AudioEditorViewTest {
protected:
    /// The editor of a new module of that type, in a window of that size.
    QQuickItem* loadEditor(ModuleType type, QSizeF size = {700, 400}) {
        QQuickItem* loader = AudioEditorViewTest::loadEditor(makeModule(type), size);
        return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    // qobject_cast gives null when the module's view model is of another type, which the tests
    // check with ASSERT.
    template <class ViewModel> ViewModel* model() const {
        return qobject_cast<ViewModel*>(viewModel.get());
    }
    // This cast is not checked, so the Kernel named must be the one of the loaded module's type.
    template <class Kernel> Kernel* kernel() const {
        return static_cast<Kernel*>(module->adapter()->kernel());
    }
    /// The item of that objectName anywhere in the window, Repeater-made ones included.
    QQuickItem* item(const QString& name) { return itemBelow(window().contentItem(), name); }
    // Queued calls are run so that the view model and the QML see the new value before the next
    // check.
    static void set(AUParameterViewModel* control, double value) {
        control->parameter()->setValue(static_cast<AUValue>(value));
        runQueuedCalls();
    }
    /// Renders frames until `done` holds (at most a few seconds of frames).
    bool framesUntil(const std::function<bool()>& done) {
        // At most 400 rounds of one frame plus a 5 ms wait. The last done() is returned so the
        // caller can assert on it. Some callers ignore it and let their later checks fail instead.
        for (int i = 0; i < 400 && !done(); ++i) {
            frames(1);
            QTest::qWait(5);
        }
        return done();
    }
    // The named item must exist, because it is dereferenced without a check.
    QString text(const QString& name) { return item(name)->property("text").toString(); }
};

// Widths are in units of 16 px. For example, the Note Pad's 22 u is 352 px, which fits the
// 900-wide window.
TEST_F(PitchEditorViews, EveryEditorLoadsAtItsWidthWithNothingSpilling) {
    struct Case {
        ModuleType type;
        double width; // u: the Modulator page of a modulator, else the content
        const char* control;
    };
    const Case cases[] = {{ModuleType::macro, 6, "macro"},
                          {ModuleType::macroButton, 6, "pushButton"},
                          {ModuleType::multiplyAdd, 9, "operandC"},
                          {ModuleType::pitchFollower, 6, "center"},
                          {ModuleType::notePad, 22, "notePadDisplay"},
                          {ModuleType::pitchRatio, 8.5, "ratioButton"},
                          {ModuleType::pitchBend, 7.5, "bendIndicator"},
                          {ModuleType::fixedPitch, 5, "note"},
                          {ModuleType::glide, 6.25, "trigger"},
                          {ModuleType::relativePitch, 5, "cents"},
                          {ModuleType::vibrato, 9, "depth"}};
    // Modulators have a "modulatorPage" and the others only "moduleContent", so the page falls
    // back to the content. Each control must lie within half a pixel of the page on all four
    // sides.
    for (const Case& c : cases) {
        // The type number tags the failures, since one loop covers every editor.
        const int number = moduleTypeNumber(c.type);
        QQuickItem* editor = loadEditor(c.type, {900, 400});
        ASSERT_NE(editor, nullptr) << number;
        frames();
        QQuickItem* page = item("modulatorPage");
        if (page == nullptr) page = item("moduleContent");
        ASSERT_NE(page, nullptr) << number;
        EXPECT_TRUE(page->isVisible()) << number;
        EXPECT_EQ(page->width(), c.width * 16) << number;
        QQuickItem* control = item(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_TRUE(control->isVisible()) << c.control;
        const QRectF bounds = control->mapRectToItem(page, control->boundingRect());
        EXPECT_GE(bounds.left(), -0.5) << c.control;
        EXPECT_LE(bounds.right(), page->width() + 0.5) << c.control;
        EXPECT_GE(bounds.top(), -0.5) << c.control;
        EXPECT_LE(bounds.bottom(), page->height() + 0.5) << c.control;
    }
}

TEST_F(PitchEditorViews, PitchRatioMenuMarksTheReducedRatioAndSetsBothTerms) {
    ASSERT_NE(loadEditor(ModuleType::pitchRatio, {700, 500}), nullptr);
    auto* ratio = model<PitchRatioModuleViewModel>();
    ASSERT_NE(ratio, nullptr);
    frames();
    // 6:4 reduces to 3:2. The rows are written denominator first, so the tick is on "2:3".
    // Likewise "1:2 (Octave)" below sets numerator 2 and denominator 1.
    ratio->numerator()->setValueFromText("6");
    ratio->denominator()->setValueFromText("4");
    runQueuedCalls();

    QQuickItem* button = item("ratioButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width(), 4 * 16);
    EXPECT_EQ(button->height(), 4 * 16);
    click(centre(button));
    auto* menu = button->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    // The result is not checked here, so a menu that never opens shows up as the failed row count
    // below.
    framesUntil([&] { return menu->property("opened").toBool(); });
    const QStringList rows = menuRows(menu);
    // Row 13 is the middle of the 27 rows. It holds unison, with "4:1" at the top.
    ASSERT_EQ(rows.size(), 27);
    EXPECT_EQ(rows.front(), "4:1");
    EXPECT_EQ(rows[13], "1:1 (Unison)");
    EXPECT_EQ(rows.filter(QStringLiteral("✓")), QStringList{"2:3 (Perfect Fifth) ✓"});

    // The menu's choice: numerator 2, denominator 1.
    auto* listModel = button->property("listModel").value<QObject*>();
    // The row is chosen through the list model's invokable "choose", using its label's index,
    // rather than by clicking the row.
    QMetaObject::invokeMethod(listModel, "choose", Q_ARG(int, rows.indexOf("1:2 (Octave)")));
    runQueuedCalls();
    EXPECT_EQ(ratio->numerator()->displayValue(), "2");
    EXPECT_EQ(ratio->denominator()->displayValue(), "1");
    // Escape closes the menu, which may still be open after the choice.
    key(Qt::Key_Escape);

    // The display follows the kernel's ratio, reduced.
    auto* pitchRatio = kernel<PitchRatioModuleKernel>();
    // The terms are written straight into the kernel's first slot and then published, bypassing
    // the parameters.
    pitchRatio->numerator[0] = 6;
    pitchRatio->denominator[0] = 4;
    pitchRatio->publishMetadata();
    EXPECT_TRUE(framesUntil([&] { return text("shownNumerator") == "3"; }));
    EXPECT_EQ(text("shownDenominator"), "2");
    pitchRatio->numerator[0] = 7;
    // Reducing by the greatest common divisor, 7, turns 7:0 into 1:0.
    pitchRatio->denominator[0] = 0;
    pitchRatio->publishMetadata();
    EXPECT_TRUE(framesUntil([&] { return text("shownDenominator") == "0"; }));
    EXPECT_EQ(text("shownNumerator"), "1");
}

// At rest the readout is 0.00 and neither bar shows.
TEST_F(PitchEditorViews, PitchBendIndicatorDrawsTheBarOfTheBentDirection) {
    ASSERT_NE(loadEditor(ModuleType::pitchBend, {700, 400}), nullptr);
    frames();
    QQuickItem* indicator = item("bendIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->width(), 3 * 16);
    EXPECT_EQ(indicator->height(), 14.5 * 16);
    EXPECT_EQ(text("readout"), "0.00");
    EXPECT_FALSE(item("upperBar")->isVisible());
    EXPECT_FALSE(item("lowerBar")->isVisible());

    struct Case {
        double upRange, downRange, octaves;
        const char* readout;
        double upper, lower; // u
    };
    // The bend is in octaves, so the readout shows octaves × 12 semitones. A full range gives a 6
    // u bar. For example, −12 of a 24 down range gives 6 × 12 / 24 = 3 u, and +0.5 of a 2 range
    // gives 6 × 0.5 / 2 = 1.5 u.
    const Case cases[] = {{12, 12, 1.0, "+12.0", 6, 0},
                          {12, 24, -1.0, "\u221212.0", 0, 3},
                          {2, 2, 0.5 / 12, "+0.50", 1.5, 0}};
    auto* bend = kernel<PitchBendModuleKernel>();
    for (const Case& c : cases) {
        bend->upRange = c.upRange;
        bend->downRange = c.downRange;
        bend->bend = c.octaves;
        bend->publishMetadata();
        // The negative readout uses U+2212, the minus sign, not a hyphen.
        EXPECT_TRUE(framesUntil([&] { return text("readout") == QString::fromUtf8(c.readout); }))
            << c.readout;
        QQuickItem* upper = item("upperBar");
        QQuickItem* lower = item("lowerBar");
        EXPECT_EQ(upper->isVisible(), c.upper > 0) << c.readout;
        EXPECT_EQ(lower->isVisible(), c.lower > 0) << c.readout;
        if (c.upper > 0) {
            EXPECT_NEAR(upper->height(), c.upper * 16, 1e-9) << c.readout;
        }
        if (c.lower > 0) {
            EXPECT_NEAR(lower->height(), c.lower * 16, 1e-9) << c.readout;
        }
    }
    // Both range dials offer 12 and 24 as their default values.
    for (const char* dial : {"positiveRange", "negativeRange"})
        EXPECT_EQ(item(dial)->property("defaultParameterValues").toStringList(),
                  (QStringList{"12", "24"}))
            << dial;
}

// The inner disc is 2.5 u wide when off, showing as a ring, and 0 when on, so the whole disc
// shows.
TEST_F(PitchEditorViews, MacroPushButtonFlipsOnTouchAndSlidingOutRestores) {
    ASSERT_NE(loadEditor(ModuleType::macroButton, {700, 400}), nullptr);
    auto* macroButton = model<MacroButtonModuleViewModel>();
    ASSERT_NE(macroButton, nullptr);
    frames();
    QQuickItem* button = item("pushButton");
    QQuickItem* inner = item("innerDisc");
    ASSERT_TRUE(button && inner);
    EXPECT_EQ(button->width(), 3.5 * 16);
    const auto state = macroButton->macro()->parameter();
    set(macroButton->macro(), 0);
    EXPECT_EQ(inner->width(), 2.5 * 16); // off: a ring

    // A touch flips before release; releasing inside keeps the new state.
    press(centre(button));
    EXPECT_EQ(state->value(), 1.0f);
    frames(1);
    EXPECT_EQ(inner->width(), 0.0); // on: the whole disc
    release(centre(button));
    EXPECT_EQ(state->value(), 1.0f);

    // Touch, slide out past the revert edge, release: back to on, in touch, two values, release.
    WriteRecorder writes(state);
    press(centre(button));
    move(button->mapToScene({button->width() + 30, button->height() / 2}));
    release(button->mapToScene({button->width() + 30, button->height() / 2}));
    runQueuedCalls();
    EXPECT_EQ(state->value(), 1.0f);
    EXPECT_EQ(writes.writes, (std::vector<Write>{touch(1), value(0), value(1), test::release(1)}));
}

TEST_F(PitchEditorViews, MultiplyAddReadsAsTheSumItMakes) {
    ASSERT_NE(loadEditor(ModuleType::multiplyAdd, {700, 400}), nullptr);
    frames();
    EXPECT_EQ(text("times"), QString::fromUtf8("\u00d7"));
    EXPECT_EQ(text("plus"), "+");
    const char* order[] = {"operandA", "times", "operandB", "plus", "operandC"};
    // Each item must start lower in the scene than the one before it, so the five read top to
    // bottom as A × B + C.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(item(order[i - 1])->mapToScene({0, 0}).y(),
                  item(order[i])->mapToScene({0, 0}).y())
            << order[i];
    EXPECT_EQ(item("times")->height(), 2 * 16);
}

TEST_F(PitchEditorViews, FixedPitchSwapsItsDialsWithTheMode) {
    ASSERT_NE(loadEditor(ModuleType::fixedPitch, {700, 400}), nullptr);
    auto* fixedPitch = model<FixedPitchModuleViewModel>();
    ASSERT_NE(fixedPitch, nullptr);
    set(fixedPitch->mode(), 0);
    frames();
    QQuickItem* note = item("note");
    QQuickItem* frequency = item("frequency");
    ASSERT_TRUE(note && frequency);
    // Mode 0 shows only the Note dial. The dials cross-fade, so the checks wait for the frames
    // rather than testing at once.
    EXPECT_TRUE(framesUntil([&] { return note->isVisible() && !frequency->isVisible(); }));
    set(fixedPitch->note(), 72);
    set(fixedPitch->mode(), 1);
    // Crossing over: both drawn for a while, then only the Frequency dial.
    EXPECT_TRUE(framesUntil([&] { return !note->isVisible() && frequency->opacity() == 1.0; }));
    set(fixedPitch->mode(), 0);
    EXPECT_TRUE(framesUntil([&] { return !frequency->isVisible() && note->opacity() == 1.0; }));
    // The value 72 set while in frequency mode survives the two switches and reads as "C4".
    EXPECT_EQ(fixedPitch->note()->displayValue(), "C4");
}

TEST_F(PitchEditorViews, VibratoRateDialShowsOffsetWhileSynced) {
    ASSERT_NE(loadEditor(ModuleType::vibrato, {700, 400}), nullptr);
    auto* vibrato = model<VibratoModuleViewModel>();
    ASSERT_NE(vibrato, nullptr);
    set(vibrato->sync(), 0);
    frames();
    QQuickItem* dial = item("rate");
    ASSERT_NE(dial, nullptr);
    // The same dial object is reused, and only its "parameter" switches between rate and offset
    // with the sync setting.
    EXPECT_EQ(dial->property("parameter").value<QObject*>(), vibrato->rate());
    set(vibrato->sync(), 7); // "1/4"
    frames(1);
    EXPECT_EQ(dial->property("parameter").value<QObject*>(), vibrato->offset());
    EXPECT_EQ(item("depth")->property("sliderLength").toDouble(), 12.25 * 16);
}

// Only the semitones dial offers defaults, an octave down and an octave up. The cents dial offers
// none.
TEST_F(PitchEditorViews, RelativePitchOffersAnOctaveDownAndUp) {
    ASSERT_NE(loadEditor(ModuleType::relativePitch, {700, 400}), nullptr);
    frames();
    EXPECT_EQ(item("semitones")->property("defaultParameterValues").toStringList(),
              (QStringList{"-12", "12"}));
    EXPECT_TRUE(item("cents")->property("defaultParameterValues").toStringList().isEmpty());
}

TEST_F(PitchEditorViews, NotePadOpensOnATapWritesEveryKeystrokeAndCloses) {
    QQuickItem* editor = loadEditor(ModuleType::notePad, {900, 400});
    ASSERT_NE(editor, nullptr);
    auto* notePad = editor->property("notePad").value<NotePadEditorModel*>();
    ASSERT_NE(notePad, nullptr);
    ModuleInfo& info = module->info();
    notePad->setText("A **bold** idea");
    frames();

    // Rendered: bold in the display's document.
    QQuickItem* rendered = item("notePadRenderedText");
    ASSERT_NE(rendered, nullptr);
    // The display renders through a QQuickTextDocument, so its plain text drops the ** markers.
    auto* document = rendered->property("textDocument").value<QQuickTextDocument*>();
    ASSERT_NE(document, nullptr);
    QTextDocument* shown = document->textDocument();
    EXPECT_EQ(shown->toPlainText(), "A bold idea");
    QTextCursor at(shown);
    // charFormat() gives the format of the character before the cursor, so +1 reads the "b" of
    // "bold".
    at.setPosition(shown->find("bold").selectionStart() + 1);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);

    // A tap opens the field with the focus and the raw text.
    click(centre(item("notePadDisplay")));
    frames(1);
    EXPECT_TRUE(notePad->isEditing());
    QQuickItem* field = item("notePadField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(field->property("text").toString(), "A **bold** idea");

    // Every keystroke is stored at once.
    key(Qt::Key_End, Qt::ControlModifier);
    type("!");
    EXPECT_EQ(notePadText(info), "A **bold** idea!");
    for (int i = 0; i < 16; ++i) key(Qt::Key_Backspace);
    EXPECT_EQ(notePadText(info), "");
    // The key stays in the extra data with an empty value rather than being removed.
    EXPECT_TRUE(info.extra().contains(notePadTextKey));
    type("x");

    // "Done" closes it, focus or not.
    click(centre(item("notePadDone")));
    frames(1);
    EXPECT_FALSE(notePad->isEditing());
    EXPECT_TRUE(item("notePadDisplay")->isVisible());
    EXPECT_EQ(shown->toPlainText(), "x");

    // Losing the focus closes it too.
    click(centre(item("notePadDisplay")));
    frames(1);
    ASSERT_TRUE(notePad->isEditing());
    // The focus is taken away directly, with no click, so only the lost focus can close the field.
    field->setFocus(false);
    window().contentItem()->forceActiveFocus();
    frames(1);
    EXPECT_FALSE(notePad->isEditing());
}

// Struck-through text gets a line through the middle of its letters, and nothing where an
// underline would go (Qt 6.4's own strike-out sits there, which reads as a link).
TEST_F(PitchEditorViews, NotePadStrikesThroughTheMiddleOfTheWords) {
    QQuickItem* editor = loadEditor(ModuleType::notePad, {900, 400});
    ASSERT_NE(editor, nullptr);
    auto* notePad = editor->property("notePad").value<NotePadEditorModel*>();
    ASSERT_NE(notePad, nullptr);
    notePad->setText("kept ~~gone~~ kept");
    frames();
    QQuickItem* line = item("notePadStrikeOut");
    ASSERT_NE(line, nullptr);
    QQuickItem* rendered = item("notePadRenderedText");
    const QColor ink = rendered->property("color").value<QColor>();
    const QFontMetricsF metrics(rendered->property("font").value<QFont>());
    // The line must cover more than "gon", so the sampled row of the word, 2 px in from each end,
    // stays on the line.
    const QRectF through = line->mapRectToScene(line->boundingRect());
    EXPECT_GT(through.width(), metrics.horizontalAdvance("gon"));
    // strikeOutPos() is measured up from the baseline, so adding it to the line's centre gives the
    // baseline.
    const double baseline = through.center().y() + metrics.strikeOutPos();
    const QImage picture = grab();
    // The share of the struck word's width drawn in the text's colour along a row.
    const auto inked = [&](double y) {
        int count = 0, total = 0;
        for (double x = through.left() + 2; x < through.right() - 2; x += 1, ++total)
            count += QColor(picture.pixel(int(x), int(y))).rgb() == ink.rgb() ? 1 : 0;
        return double(count) / total;
    };
    EXPECT_EQ(inked(through.center().y()), 1.0) << "a line through the middle";
    // Rows from one pixel below the baseline down to two past the underline position must each be
    // less than 80 % inked.
    for (double y = baseline + 1; y <= baseline + metrics.underlinePos() + 2; y += 1)
        EXPECT_LT(inked(y), 0.8) << "no line below the letters, at " << y - baseline;
}

TEST_F(PitchEditorViews, NotePadLinksOpenOnlyWebAndMailAddresses) {
    // The window's opener, which the editor finds in its engine.
    QList<QUrl> opened;
    // The opener is parented to the engine, so it lives as long as the engine. It records each URL
    // and reports success.
    new UrlOpener(&engine(), [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    QQuickItem* editor = loadEditor(ModuleType::notePad, {900, 400});
    ASSERT_NE(editor, nullptr);
    auto* notePad = editor->property("notePad").value<NotePadEditorModel*>();
    ASSERT_NE(notePad, nullptr);
    const std::pair<const char*, bool> cases[] = {{"https://example.org/sounds", true},
                                                  {"mailto:someone@example.org", true},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false}};
    for (const auto& [link, opens] : cases) {
        // Editing is ended before each link, because the previous rejected link's tap opened the
        // field.
        notePad->endEditing();
        notePad->setText(QStringLiteral("[here](%1)").arg(QString::fromUtf8(link)));
        frames();
        QQuickItem* rendered = item("notePadRenderedText");
        // The link is the one line of text: a click on its first letters.
        click(rendered->mapToScene(
            {rendered->property("leftPadding").toDouble() + 6, rendered->height() / 2}));
        frames(1);
        EXPECT_EQ(!opened.isEmpty() && opened.back() == QUrl(QString::fromUtf8(link)), opens)
            << link;
        // Anything else is text: the tap edits.
        EXPECT_EQ(notePad->isEditing(), !opens) << link;
    }
    // Each of the two accepted links opens exactly once.
    EXPECT_EQ(opened.size(), 2);
}

} // namespace
} // namespace vemo::test
