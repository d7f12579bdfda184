/*
 * Builds the bundle's Turtle texts in memory: the manifest, the plug-in descriptions file and one
 * preset file per kind. The perform defaults and the host presets must be set for each kind first.
 * files() then asks manifest(), plugins() and presetFile() for their texts, keyed by file name.
 * The preset URIs fixed by setPresets appear both in the manifest and in the kind's preset file,
 * and both name the preset file through rdfs:seeAlso.
 */
#include "extension/bundle/LV2BundleWriter.h"

#include "extension/LV2PluginIdentity.h"
#include "extension/LV2PortLayout.h"

#include <charconv>
#include <set>
#include <sstream>

namespace vemo {

namespace {

// Written at the top of every file, so each file parses on its own.
const char* const prefixes = R"(@prefix atom: <http://lv2plug.in/ns/ext/atom#> .
@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix foaf: <http://xmlns.com/foaf/0.1/> .
@prefix log: <http://lv2plug.in/ns/ext/log#> .
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix midi: <http://lv2plug.in/ns/ext/midi#> .
@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .
@prefix time: <http://lv2plug.in/ns/ext/time#> .
@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .
@prefix urid: <http://lv2plug.in/ns/ext/urid#> .
@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .
)";

// Named by the manifest's rdfs:seeAlso lines and used as the key of that text in files().
const char* const pluginFile = "vemo.ttl";

/// A Turtle string literal.
std::string literal(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // A newline becomes the two characters backslash and n, so the literal stays on one line;
        // quotes and backslashes get a backslash before them.
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

/// A Turtle decimal that reads back as the same float: its shortest digits, with a point.
std::string decimal(float value) {
    char digits[64];
    // With no precision given, fixed format yields the shortest digits that read back as the same
    // float, with no exponent.
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    std::string text = error == std::errc() ? std::string(digits, end) : "0";
    // Turtle reads a bare number as an integer, so a point is added: 1 gives "1" and then "1.0",
    // while 0.25 stays "0.25". The fallback "0" becomes "0.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string iri(const std::string& uri) {
    return "<" + uri + ">";
}

/// "lv2:Plugin" and the kind's own class when it has a narrower one.
std::string classes(VemoAudioUnitType type) {
    const std::string own = LV2PluginIdentity::lv2Class(type);
    // For example, an own class "Plugin" gives just "lv2:Plugin", while any other class X gives
    // "lv2:Plugin , lv2:X".
    return own == "Plugin" ? "lv2:Plugin" : "lv2:Plugin , lv2:" + own;
}

std::string vocabulary(const char* uri) {
    return iri(uri);
}

/// The port groups of a kind's stereo pairs, named after the plug-in.
std::string groupURI(VemoAudioUnitType type, const char* symbol) {
    // Places a fragment on the plug-in's URI, such as the plug-in URI followed by "#main_in", so
    // each kind gets its own groups.
    return LV2PluginIdentity::pluginURI(type) + "#" + symbol;
}

std::string port(const LV2PortLayout& layout, uint32_t index,
                 const LV2BundleWriter::PerformPortValues& performDefaults) {
    const LV2PortLayout::Port p = layout.port(index);
    std::ostringstream out;
    using Kind = LV2PortLayout::Kind;
    // Only the two output kinds are output ports; the other four kinds are inputs.
    const bool input = p.kind != Kind::midiOutput && p.kind != Kind::audioOutput;
    out << "[\n\t\ta lv2:" << (input ? "InputPort" : "OutputPort") << " , ";
    switch (p.kind) {
    case Kind::midiInput:
    case Kind::midiOutput:
        out << "atom:AtomPort ;\n\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports "
               "midi:MidiEvent";
        // The first input is the one hosts send their time position to.
        if (p.kind == Kind::midiInput && p.number == 0)
            out << " , time:Position ;\n\t\tlv2:designation lv2:control";
        out << " ;\n";
        break;
    case Kind::perform:
        // The default comes from the slot's value in performDefaults; at() throws when the slot
        // number falls outside them.
        out << "lv2:ControlPort ;\n\t\tlv2:default " << decimal(performDefaults.at(p.number))
            << " ;\n\t\tlv2:minimum 0.0 ;\n\t\tlv2:maximum 1.0 ;\n";
        break;
    case Kind::audioInput:
    case Kind::sideChainInput:
    case Kind::audioOutput: {
        out << "lv2:AudioPort ;\n";
        // Each audio port joins its kind's stereo group, and number 0 is designated left, any
        // other number right.
        const char* group = p.kind == Kind::audioInput       ? "main_in"
                            : p.kind == Kind::sideChainInput ? "sidechain_in"
                                                             : "main_out";
        if (p.kind == Kind::sideChainInput) out << "\t\tlv2:portProperty lv2:isSideChain ;\n";
        out << "\t\tpg:group " << iri(groupURI(layout.type, group)) << " ;\n"
            << "\t\tlv2:designation " << (p.number == 0 ? "pg:left" : "pg:right") << " ;\n";
        break;
    }
    }
    // The symbol and name go through literal() so quotes or newlines in them stay valid Turtle.
    out << "\t\tlv2:index " << index << " ;\n\t\tlv2:symbol " << literal(p.symbol)
        << " ;\n\t\tlv2:name " << literal(p.name) << "\n\t]";
    return out.str();
}

std::string groups(const LV2PortLayout& layout) {
    const VemoAudioUnitType type = layout.type;
    std::ostringstream out;
    const auto group = [&](const char* symbol, const char* kind, const char* name,
                           const std::string& extra) {
        out << iri(groupURI(type, symbol)) << "\n\ta pg:StereoGroup , pg:" << kind
            << " ;\n\tlv2:symbol " << literal(symbol) << " ;\n\tlv2:name " << literal(name) << extra
            << " .\n\n";
    };
    // Only the groups the layout has are written; the side-chain group names main_in as the group
    // it belongs to.
    if (layout.mainInput != LV2PortLayout::noPort) group("main_in", "InputGroup", "Input", "");
    if (layout.sideChainInput != LV2PortLayout::noPort)
        group("sidechain_in", "InputGroup", "Side Chain",
              " ;\n\tpg:sideChainOf " + iri(groupURI(type, "main_in")));
    if (layout.output != LV2PortLayout::noPort) group("main_out", "OutputGroup", "Output", "");
    return out.str();
}

} // namespace

LV2BundleWriter::LV2BundleWriter(std::string binary, Version version)
    : binary(std::move(binary)), version(version) {}

// Lowercases the name and keeps only ASCII letters and digits. A run of other characters becomes
// one dash, but only between kept characters. For example, "Warm Pad #2" gives "warm-pad-2", and "
// (x)" gives "x". A name with nothing kept, including one of only non-ASCII letters, gives
// "preset".
std::string LV2BundleWriter::presetSlug(const QString& presetName) {
    std::string slug;
    bool gap = false;
    for (const QChar c : presetName.toLower()) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!keep) {
            gap = !slug.empty();
            continue;
        }
        if (gap) slug += '-';
        gap = false;
        slug += static_cast<char>(c.unicode());
    }
    return slug.empty() ? "preset" : slug;
}

void LV2BundleWriter::setPerformDefaults(VemoAudioUnitType type, const PerformPortValues& values) {
    performDefaults[type] = values;
}

void LV2BundleWriter::setPresets(VemoAudioUnitType type, std::vector<HostPreset> list) {
    std::vector<Preset>& kept = presets[type];
    // A second call for the same kind replaces its earlier presets.
    kept.clear();
    std::set<std::string> taken;
    const std::string base = LV2PluginIdentity::pluginURI(type) + "/preset/";
    for (HostPreset& preset : list) {
        const std::string slug = presetSlug(preset.record.name);
        std::string candidate = slug;
        // Duplicate slugs get numbers starting from 2: three presets named "Lead" become "lead",
        // "lead-2" and "lead-3". The set is checked each time, so a name that already slugs to
        // "lead-2" is not reused.
        for (int n = 2; taken.count(candidate) != 0; ++n)
            candidate = slug + "-" + std::to_string(n);
        taken.insert(candidate);
        kept.push_back(Preset{base + candidate, std::move(preset)});
    }
}

std::map<std::string, std::string> LV2BundleWriter::files() const {
    // Per-kind preset files are added with emplace, which leaves an existing key untouched.
    std::map<std::string, std::string> result{{"manifest.ttl", manifest()},
                                              {pluginFile, plugins()}};
    for (const VemoAudioUnitType type : LV2PluginIdentity::types)
        result.emplace(LV2PluginIdentity::presetFileName(type), presetFile(type));
    return result;
}

std::string LV2BundleWriter::manifest() const {
    std::ostringstream out;
    out << prefixes << "\n";
    for (const VemoAudioUnitType type : LV2PluginIdentity::types) {
        out << iri(LV2PluginIdentity::pluginURI(type)) << "\n\ta " << classes(type)
            << " ;\n\tlv2:binary " << iri(binary) << " ;\n\trdfs:seeAlso " << iri(pluginFile)
            << " .\n\n";
        // The window lives in the plug-in's own binary: it reaches the instance directly.
        out << iri(LV2PluginIdentity::uiURI(type)) << "\n\ta ui:X11UI ;\n\tui:binary "
            << iri(binary) << " ;\n\trdfs:seeAlso " << iri(pluginFile) << " .\n\n";
    }
    // Kinds never given presets are skipped; each preset's entry points at its kind's preset file.
    for (const VemoAudioUnitType type : LV2PluginIdentity::types) {
        const auto found = presets.find(type);
        if (found == presets.end()) continue;
        for (const Preset& preset : found->second)
            out << iri(preset.uri) << "\n\ta pset:Preset ;\n\tlv2:appliesTo "
                << iri(LV2PluginIdentity::pluginURI(type)) << " ;\n\trdfs:label "
                << literal(preset.preset.record.name.toStdString()) << " ;\n\trdfs:seeAlso "
                << iri(LV2PluginIdentity::presetFileName(type)) << " .\n\n";
    }
    return out.str();
}

std::string LV2BundleWriter::plugins() const {
    std::ostringstream out;
    out << prefixes << "\n";
    // Declares the three state properties that the state and preset texts use.
    out << vocabulary(LV2PluginIdentity::fullStateURI)
        << "\n\ta rdf:Property ;\n\trdfs:label \"full state\" ;\n\trdfs:comment \"The whole "
           "sound and window state of a Vemo unit as one JSON text.\" ;\n\trdfs:range "
           "atom:String .\n\n"
        << vocabulary(LV2PluginIdentity::presetNumberURI)
        << "\n\ta rdf:Property ;\n\trdfs:label \"host preset number\" ;\n\trdfs:comment \"The "
           "number of a Vemo factory preset in the unit's preset list.\" ;\n\trdfs:range "
           "xsd:integer .\n\n"
        << vocabulary(LV2PluginIdentity::presetNameURI)
        << "\n\ta rdf:Property ;\n\trdfs:label \"host preset name\" ;\n\trdfs:comment \"The "
           "name of a Vemo factory preset in the unit's preset list.\" ;\n\trdfs:range "
           "atom:String .\n\n";

    for (const VemoAudioUnitType type : LV2PluginIdentity::types) {
        const LV2PortLayout layout = LV2PortLayout::of(type);
        out << groups(layout);
        out << iri(LV2PluginIdentity::pluginURI(type)) << "\n\ta " << classes(type)
            << " , doap:Project ;\n\tdoap:name " << literal(LV2PluginIdentity::name(type))
            << " ;\n\tdoap:maintainer [\n\t\tfoaf:name \"Tovrin\" ;\n\t\tfoaf:homepage "
               "<https://tovrin.com>\n\t] ;\n\tlv2:minorVersion "
            << version.minor << " ;\n\tlv2:microVersion " << version.micro
            << " ;\n\tlv2:requiredFeature urid:map ;\n\tlv2:optionalFeature lv2:hardRTCapable "
               ", log:log , state:threadSafeRestore ;\n\tlv2:extensionData state:interface ;\n"
            << "\tui:ui " << iri(LV2PluginIdentity::uiURI(type)) << " ;\n";
        if (layout.mainInput != LV2PortLayout::noPort)
            out << "\tpg:mainInput " << iri(groupURI(type, "main_in")) << " ;\n";
        if (layout.output != LV2PortLayout::noPort)
            out << "\tpg:mainOutput " << iri(groupURI(type, "main_out")) << " ;\n";
        const auto defaults = performDefaults.find(type);
        // A kind never given defaults gets default-constructed values, which port() reads by slot
        // with at().
        const PerformPortValues performPorts =
            defaults != performDefaults.end() ? defaults->second : PerformPortValues{};
        out << "\tlv2:port ";
        // Ports are written in index order from 0 to portCount, joined by commas.
        for (uint32_t i = 0; i < layout.portCount; ++i)
            out << (i == 0 ? "" : " , ") << port(layout, i, performPorts);
        out << " .\n\n";
        // What the window needs of its host: the instance itself, the idle calls that let it
        // work; it sits in the host's window and tells the host its size when it can.
        out << iri(LV2PluginIdentity::uiURI(type))
            << "\n\ta ui:X11UI ;\n\tlv2:requiredFeature "
               "<http://lv2plug.in/ns/ext/instance-access> , ui:idleInterface ;\n\t"
               "lv2:optionalFeature ui:parent , ui:resize , urid:map , log:log ;\n\t"
               "lv2:extensionData ui:idleInterface , ui:resize .\n\n";
    }
    return out.str();
}

std::string LV2BundleWriter::presetFile(VemoAudioUnitType type) const {
    std::ostringstream out;
    out << prefixes << "\n";
    const auto found = presets.find(type);
    // A kind without presets still gets a file, holding only the prefixes.
    if (found == presets.end()) return out.str();
    const LV2PortLayout layout = LV2PortLayout::of(type);
    for (const Preset& entry : found->second) {
        const HostPreset& preset = entry.preset;
        const std::string name = literal(preset.record.name.toStdString());
        out << iri(entry.uri) << "\n\ta pset:Preset ;\n\tlv2:appliesTo "
            << iri(LV2PluginIdentity::pluginURI(type)) << " ;\n\trdfs:label " << name
            << " ;\n\tlv2:port ";
        // Every perform port, so that a host loading the preset shows its slots.
        for (uint32_t slot = 0; slot < LV2PortLayout::performPortCount; ++slot)
            out << (slot == 0 ? "" : " , ") << "[\n\t\tlv2:symbol "
                << literal(layout.port(LV2PortLayout::firstPerformPort + slot).symbol)
                << " ;\n\t\tpset:value " << decimal(preset.performPorts[slot]) << "\n\t]";
        // The state block carries the host preset number and name, which the plug-in's restore
        // reads to pick the preset.
        out << " ;\n\tstate:state [\n\t\t" << vocabulary(LV2PluginIdentity::presetNumberURI) << " "
            << preset.record.number << " ;\n\t\t" << vocabulary(LV2PluginIdentity::presetNameURI)
            << " " << name << "\n\t] .\n\n";
    }
    return out.str();
}

} // namespace vemo
