// The plug-in's window: one LV2 UI per plug-in (an X11 UI reaching its instance through
// instance access), found by hosts through lv2ui_descriptor in the plug-in's own binary, so the
// window and the plug-in share one copy of the model's code.

#include "extension/LV2PluginIdentity.h"
#include "extension/VemoPluginUI.h"

#include <lv2/ui/ui.h>

#include <array>
#include <cstring>
#include <string>

namespace vemo {

namespace {

// The handle is the VemoPluginUI that instantiate returned, so every callback below casts it back.
VemoPluginUI* ui(LV2UI_Handle handle) {
    return static_cast<VemoPluginUI*>(handle);
}

// One instantiate per plug-in kind, so each descriptor accepts only the plug-in whose URI matches
// its kind.
template <VemoAudioUnitType type>
LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginURI, const char*,
                         LV2UI_Write_Function write, LV2UI_Controller controller,
                         LV2UI_Widget* widget, const LV2_Feature* const* features) {
    // Another plug-in's URI, or no widget to fill, yields nullptr, which tells the host the UI
    // could not be made.
    if (pluginURI == nullptr || LV2PluginIdentity::pluginURI(type) != pluginURI ||
        widget == nullptr)
        return nullptr;
    return VemoPluginUI::make(type, write, controller, widget, features);
}

// Ends the object that VemoPluginUI::make created for this instance.
void cleanup(LV2UI_Handle handle) {
    delete ui(handle);
}

void portEvent(LV2UI_Handle handle, uint32_t index, uint32_t size, uint32_t format,
               const void* buffer) {
    ui(handle)->portEvent(index, size, format, buffer);
}

int idle(LV2UI_Handle handle) {
    return ui(handle)->idle();
}

int resize(LV2UI_Feature_Handle handle, int width, int height) {
    return ui(handle)->resize(width, height);
}

// The interfaces are static and shared by every instance, since each call carries its own
// instance's handle. Any other URI gets nullptr.
const void* extensionData(const char* uri) {
    static const LV2UI_Idle_Interface idleInterface{idle};
    static const LV2UI_Resize resizeInterface{nullptr, resize};
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idleInterface;
    if (std::strcmp(uri, LV2_UI__resize) == 0) return &resizeInterface;
    return nullptr;
}

/// The descriptors, with their URIs kept alive beside them.
struct UIDescriptors {
    // The descriptors hold c_str() pointers into these strings, so the strings must live as long
    // as the descriptors. The only instance is the static table, which is never copied.
    std::array<std::string, LV2PluginIdentity::types.size()> uris;
    std::array<LV2UI_Descriptor, LV2PluginIdentity::types.size()> descriptors{};

    UIDescriptors() {
        // Entry i pairs with types[i], so this order must follow LV2PluginIdentity::types.
        constexpr std::array<LV2UI_Handle (*)(const LV2UI_Descriptor*, const char*, const char*,
                                              LV2UI_Write_Function, LV2UI_Controller, LV2UI_Widget*,
                                              const LV2_Feature* const*),
                             3>
            instantiators{instantiate<LV2PluginIdentity::types[0]>,
                          instantiate<LV2PluginIdentity::types[1]>,
                          instantiate<LV2PluginIdentity::types[2]>};
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            uris[i] = LV2PluginIdentity::uiURI(LV2PluginIdentity::types[i]);
            descriptors[i] = LV2UI_Descriptor{uris[i].c_str(), instantiators[i], cleanup, portEvent,
                                              extensionData};
        }
    }
};

} // namespace

} // namespace vemo

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    // Built once, on the first call, under C++'s guarded initialization of function statics, even
    // when hosts ask from several threads.
    static const vemo::UIDescriptors table;
    // An index past the last descriptor gives nullptr, which ends a host's enumeration.
    return index < table.descriptors.size() ? &table.descriptors[index] : nullptr;
}
