// The views will set and read these objects through their properties alone, as QML does: with
// object pointers as QObject*, kinds by name and rectangles as values.

#include "VemoLibrary/controls/ButtonOutlineGeometry.h"
#include "VemoLibrary/controls/NestedPopUpListModel.h"
#include "VemoLibrary/controls/OutsidePressWatcher.h"
#include "VemoLibrary/controls/ParameterButtonModel.h"
#include "VemoLibrary/controls/ParameterGesture.h"
#include "VemoLibrary/controls/ParameterSliderGeometry.h"
#include "VemoLibrary/controls/ParameterSliderWithButtonGeometry.h"
#include "VemoLibrary/controls/ParameterToggleAction.h"
#include "VemoLibrary/controls/PopUpListModel.h"
#include "VemoLibrary/controls/StepperButtonGesture.h"
#include "VemoLibrary/controls/VemoButtonGesture.h"
#include "VemoLibrary/controls/VemoPopUpListGeometry.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QMetaProperty>

namespace vemo::test {
namespace {

// Walks each object's meta-properties the way QML reads them. Every property must have a valid
// type and be readable. Only stepSize and spacing may read as an invalid QVariant.
TEST(QmlProperties, EveryReadablePropertyOfTheLogicObjectsReads) {
    RecordingViewModel model;
    AUParameterViewModel bound;
    ParameterSliderGeometry geometry;
    ParameterGesture gesture;
    StepperButtonGesture stepper;
    ParameterToggleAction toggle;
    ParameterButtonModel button;
    VemoButtonGesture touch;
    PopUpListModel list;
    NestedPopUpListModel nested;
    VemoPopUpListGeometry popUp;
    ButtonOutlineGeometry outline;
    ParameterSliderWithButtonGeometry withButton;
    OutsidePressWatcher watcher;
    // All objects are default-constructed with no parameter bound, so every property must still
    // answer in that state.
    QObject* const objects[] = {&model,  &bound,   &geometry,   &gesture, &stepper,
                                &toggle, &button,  &touch,      &list,    &nested,
                                &popUp,  &outline, &withButton, &watcher};
    for (QObject* object : objects) {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            SCOPED_TRACE(std::string(meta->className()) + "." + property.name());
            EXPECT_TRUE(property.metaType().isValid());
            EXPECT_TRUE(property.isReadable());
            // Undefined by design: no step size, the default spacing.
            const QByteArray name = property.name();
            // An invalid QVariant reaches QML as undefined, which these two properties use for
            // "not set".
            if (name != "stepSize" && name != "spacing") {
                EXPECT_TRUE(property.read(object).isValid());
            }
        }
    }
}

TEST(QmlProperties, TakeViewModelsAsObjectsAndKindsByName) {
    RecordingViewModel model;
    model.setPosition(1.0);
    ParameterSliderGeometry geometry;
    // The view model is passed as a QObject*, as QML does, and the slider type as a name string
    // rather than an enum value.
    ASSERT_TRUE(geometry.setProperty("parameter", QVariant::fromValue<QObject*>(&model)));
    ASSERT_TRUE(geometry.setProperty("type", QStringLiteral("dial")));
    ASSERT_TRUE(geometry.setProperty("unitLength", 16.0));
    EXPECT_EQ(geometry.parameter(), &model);
    // At unit length 16 a dial cell is 62 wide. At position 1 the value arc sweeps the full 288
    // degrees.
    EXPECT_EQ(geometry.property("width").toDouble(), 62.0);
    EXPECT_EQ(geometry.property("valueArcSweep").toDouble(), 288.0);
    // A dial has no track, so its track rectangle is empty.
    EXPECT_EQ(geometry.property("trackRect").toRectF(), QRectF());

    const auto parameter = makeListParameter({"Off", "On"});
    AUParameterViewModel viewModel;
    viewModel.setParameter(parameter);
    ParameterToggleAction toggle;
    ASSERT_TRUE(toggle.setProperty("parameter", QVariant::fromValue<QObject*>(&viewModel)));
    // The toggle reads off for this freshly bound two-item list parameter.
    EXPECT_FALSE(toggle.property("isOn").toBool());
    // No step size reads as an invalid variant, which QML sees as undefined.
    EXPECT_FALSE(viewModel.property("stepSize").isValid()); // undefined in QML
    EXPECT_EQ(viewModel.property("valueFormat").toInt(), int(ParameterValueFormat::list));
}

} // namespace
} // namespace vemo::test
