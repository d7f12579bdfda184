/*
 * Maps each LV2 port index of a plug-in kind to its role, and gives every port its symbol and
 * name. of() fixes where a kind's audio pairs start and how many ports it has. place() turns an
 * index into a kind and a 0-based number using those starts. port() builds the strings from that
 * place, so names and roles follow one layout.
 */
#include "extension/LV2PortLayout.h"

namespace vemo {

namespace {

std::string numbered(const char* text, uint32_t number) {
    // Symbols and names count from 1: number 0 with "midi_in_" gives "midi_in_1".
    return text + std::to_string(number + 1);
}

std::string side(uint32_t channel) {
    // Channel 0 is left, and any other channel is taken as right.
    return channel == 0 ? "l" : "r";
}

std::string sideName(uint32_t channel) {
    return channel == 0 ? " L" : " R";
}

} // namespace

// With firstAudioPort at 16, an instrument has output 16–17 and 18 ports. An effect has its main
// input at 16, side chain at 18, output at 20 and 22 ports. A MIDI processor keeps noPort
// everywhere and 16 ports.
LV2PortLayout LV2PortLayout::of(VemoAudioUnitType type) {
    LV2PortLayout layout;
    layout.type = type;
    switch (type) {
    case VemoAudioUnitType::instrument:
        layout.output = firstAudioPort;
        layout.portCount = firstAudioPort + 2;
        break;
    case VemoAudioUnitType::audioEffect:
        layout.mainInput = firstAudioPort;
        layout.sideChainInput = firstAudioPort + 2;
        layout.output = firstAudioPort + 4;
        layout.portCount = firstAudioPort + 6;
        break;
    case VemoAudioUnitType::midiEffect:
        break;
    }
    return layout;
}

LV2PortLayout::Place LV2PortLayout::place(uint32_t index) const {
    if (index < firstMIDIOutput) return {Kind::midiInput, index - firstMIDIInput};
    if (index < firstPerformPort) return {Kind::midiOutput, index - firstMIDIOutput};
    if (index < firstAudioPort) return {Kind::perform, index - firstPerformPort};
    // For an index below mainInput the unsigned subtraction wraps to a large number, so the test
    // fails. noPort is checked first because it would otherwise wrap too.
    if (mainInput != noPort && index - mainInput < 2) return {Kind::audioInput, index - mainInput};
    if (sideChainInput != noPort && index - sideChainInput < 2)
        return {Kind::sideChainInput, index - sideChainInput};
    return {Kind::audioOutput, index - output};
}

LV2PortLayout::Port LV2PortLayout::port(uint32_t index) const {
    const auto [kind, n] = place(index);
    switch (kind) {
    case Kind::midiInput:
        return {kind, n, numbered("midi_in_", n), numbered("Input ", n)};
    case Kind::midiOutput:
        return {kind, n, numbered("midi_out_", n), numbered("Output ", n)};
    case Kind::perform:
        return {kind, n, numbered("perform_", n), numbered("Perform ", n)};
    case Kind::audioInput:
        return {kind, n, "in_" + side(n), "Input" + sideName(n)};
    case Kind::sideChainInput:
        return {kind, n, "sidechain_" + side(n), "Side Chain" + sideName(n)};
    case Kind::audioOutput:
        break;
    }
    // The audioOutput case breaks out to here, so a switch without a default still returns on
    // every path.
    return {kind, n, "out_" + side(n), "Output" + sideName(n)};
}

} // namespace vemo
