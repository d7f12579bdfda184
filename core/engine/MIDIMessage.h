#pragma once

#include "platform/audiounit/render/MIDIRelease.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace vemo {

/// One 3-byte MIDI message of a lane, bus or cable vector. Status 0 marks a message a module
/// deleted; it travels on but nobody acts on it and the host never receives it.
struct MIDIMessage {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;

    bool isDeleted() const { return status == 0; }
    uint8_t command() const { return status & 0xF0; }
    uint8_t channel() const { return status & 0x0F; }
    bool isNoteOn() const { return command() == 0x90 && data2 != 0; }
    /// Note-off, or note-on with velocity 0.
    bool isNoteOff() const { return command() == 0x80 || (command() == 0x90 && data2 == 0); }
    bool isControlChange(uint8_t controller) const {
        return command() == 0xB0 && data1 == controller;
    }
    /// All Sound Off (120) or All Notes Off (123).
    bool isAllNotesOrSoundOff() const {
        return command() == 0xB0 && (data1 == 120 || data1 == 123);
    }
    /// Ends notes (isMIDIRelease): a full vector keeps it and gives up anything else first.
    bool isRelease() const { return isMIDIRelease(status, data1, data2); }
    friend bool operator==(const MIDIMessage&, const MIDIMessage&) = default;
};

/// Room in a full list of MIDI messages for one more release (MIDIMessage::isRelease), which
/// must not be lost where a note-on may:
///  1. the newest message that is no release leaves (a deleted message, a note-on, a
///     controller...);
///  2. with releases alone left, each channel's fold into one All Notes Off where the first of
///     them stood (All Sound Off when one of them was one): no message left starts a note, so it
///     ends whatever they would have ended, a little earlier at most.
/// True when the release has room at the end of the list (the caller appends it); false only
/// for a list of so few messages that folding frees nothing.
///
/// `List` gives size(); isMIDI(i), false for an entry that is no MIDI message (it stays);
/// message(i) of a MIDI entry; stream(i) below List::streams, for messages that fold only among
/// themselves (the host's cables); replace(i, message); move(from, to) and truncate(size) to
/// close gaps.
template <class List> bool makeRoomForRelease(List& list) {
    const std::size_t size = list.size();
    for (std::size_t i = size; i-- > 0;) {
        if (list.isMIDI(i) && !list.message(i).isRelease()) {
            for (std::size_t j = i + 1; j < size; ++j) list.move(j, j - 1);
            list.truncate(size - 1);
            return true;
        }
    }
    // Folding every channel at once leaves room for the releases still to come.
    constexpr std::size_t keys = 16 * List::streams;
    const auto key = [&](std::size_t i) { return list.stream(i) * 16 + list.message(i).channel(); };
    std::array<std::size_t, keys> first;
    first.fill(size);
    std::array<bool, keys> soundOff{};
    for (std::size_t i = 0; i < size; ++i)
        if (list.isMIDI(i)) {
            const std::size_t k = key(i);
            first[k] = std::min(first[k], i);
            soundOff[k] = soundOff[k] || list.message(i).isControlChange(120);
        }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const bool midi = list.isMIDI(i);
        const std::size_t k = midi ? key(i) : keys;
        if (midi && first[k] != i) continue;
        list.move(i, kept);
        if (midi)
            list.replace(kept, MIDIMessage{static_cast<uint8_t>(0xB0 | (k & 0x0F)),
                                           static_cast<uint8_t>(soundOff[k] ? 120 : 123), 0});
        ++kept;
    }
    list.truncate(kept);
    return kept < size;
}

/// A message offered to a full list: true when it goes at the end (a release, with room made);
/// what the list lost, the message itself when it does not go in, is added to `dropped`.
template <class List>
bool admitOverflow(List& list, const MIDIMessage& message, uint64_t& dropped) {
    const std::size_t before = list.size();
    const bool room = message.isRelease() && makeRoomForRelease(list);
    dropped += before - list.size() + (room ? 0 : 1);
    return room;
}

/// The room of every MIDI vector, in messages: a whole keyboard of notes four times over in one
/// sample (a chord module's notes for a sequencer's 128-note cluster, say), few enough that a
/// vector sits in place without a heap buffer.
inline constexpr std::size_t midiVectorReserve = 512;

/// The MIDI of one sample in a lane, bus or cable, and the note lists of the MIDI kernels: up to
/// midiVectorReserve messages held in place, so that filling one never allocates, on the render
/// thread or anywhere else. When a host or a module floods one sample, a message that does not
/// fit is dropped, unless it ends notes: a release makes room (makeRoomForRelease) by dropping
/// the newest message that is none, or by folding the releases into All Notes Off. Every message
/// the vector lost is counted (size() + dropped() is what it was offered); the counter survives
/// clear() and is taken by whoever reports it. Shaped after a standard vector (as
/// std::inplace_vector is), so the kernels use it as one.
class MIDIMessageVector {
public:
    using value_type = MIDIMessage;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = MIDIMessage&;
    using const_reference = const MIDIMessage&;
    using pointer = MIDIMessage*;
    using const_pointer = const MIDIMessage*;
    using iterator = MIDIMessage*;
    using const_iterator = const MIDIMessage*;

    MIDIMessageVector() = default;
    /// `count` deleted messages (status 0).
    explicit MIDIMessageVector(size_type count) { resize(count); }
    /// `count` copies of a message.
    MIDIMessageVector(size_type count, const MIDIMessage& message) {
        for (size_type i = 0; i < count; ++i) push_back(message);
    }
    MIDIMessageVector(std::initializer_list<MIDIMessage> messages) {
        insert(end(), messages.begin(), messages.end());
    }
    template <class InputIterator> MIDIMessageVector(InputIterator first, InputIterator last) {
        insert(end(), first, last);
    }
    // Copies take the messages held, not the whole room.
    MIDIMessageVector(const MIDIMessageVector& other)
        : count(other.count), droppedCount(other.droppedCount) {
        std::copy(other.begin(), other.end(), begin());
    }
    MIDIMessageVector& operator=(const MIDIMessageVector& other) {
        if (this != &other) {
            std::copy(other.begin(), other.end(), begin());
            count = other.count;
            droppedCount = other.droppedCount;
        }
        return *this;
    }

    iterator begin() { return items.data(); }
    iterator end() { return items.data() + count; }
    const_iterator begin() const { return items.data(); }
    const_iterator end() const { return items.data() + count; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    pointer data() { return items.data(); }
    const_pointer data() const { return items.data(); }

    bool empty() const { return count == 0; }
    size_type size() const { return count; }
    static constexpr size_type capacity() { return midiVectorReserve; }
    static constexpr size_type max_size() { return midiVectorReserve; }
    /// The room is fixed: asking for some changes nothing.
    void reserve(size_type) {}

    reference operator[](size_type i) { return items[i]; }
    const_reference operator[](size_type i) const { return items[i]; }
    reference front() { return items[0]; }
    const_reference front() const { return items[0]; }
    reference back() { return items[count - 1]; }
    const_reference back() const { return items[count - 1]; }

    /// Appends the message; when the vector is full, see the class.
    void push_back(const MIDIMessage& message) {
        if (count == midiVectorReserve) {
            overflow(message);
            return;
        }
        items[count++] = message;
    }
    template <class... Bytes> reference emplace_back(Bytes... bytes) {
        push_back(MIDIMessage{static_cast<uint8_t>(bytes)...});
        return back();
    }
    void pop_back() { --count; }
    void clear() { count = 0; }
    /// Grows with deleted messages (status 0) up to the room, or shrinks.
    void resize(size_type size) {
        const size_type kept = std::min(size, midiVectorReserve);
        droppedCount += size - kept;
        if (kept > count) std::fill(begin() + count, begin() + kept, MIDIMessage{});
        count = kept;
    }

    /// Inserts before `position`; when the vector is full, see the class (a release that makes
    /// room goes at the end: later, it ends no less).
    iterator insert(const_iterator position, const MIDIMessage& message) {
        const MIDIMessage copy = message; // it may be one of ours, which the insertion moves
        return insert(position, &copy, &copy + 1);
    }
    template <class InputIterator>
    iterator insert(const_iterator position, InputIterator first, InputIterator last) {
        const auto at = static_cast<size_type>(position - cbegin());
        if constexpr (std::contiguous_iterator<InputIterator>) {
            if (at == count) { // appending, as the router does every sample: one copy
                const auto offered = static_cast<size_type>(last - first);
                const size_type taken = std::min(offered, midiVectorReserve - count);
                std::copy_n(std::to_address(first), taken, end());
                count += taken;
                if (taken < offered)
                    for (auto m = std::to_address(first) + taken; m != std::to_address(last); ++m)
                        overflow(*m);
                return begin() + at;
            }
        }
        for (size_type i = at; first != last; ++first) {
            if (count == midiVectorReserve) {
                overflow(*first);
                i = count; // what follows goes after it
                continue;
            }
            std::copy_backward(begin() + i, end(), end() + 1);
            items[i++] = *first;
            ++count;
        }
        return begin() + at;
    }
    template <class InputIterator> void assign(InputIterator first, InputIterator last) {
        clear();
        insert(end(), first, last);
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const iterator from = begin() + (first - cbegin());
        const iterator to = begin() + (last - cbegin());
        std::copy(to, end(), from);
        count -= static_cast<size_type>(to - from);
        return from;
    }

    /// Messages dropped for want of room since the last takeDropped().
    uint64_t dropped() const { return droppedCount; }
    /// The dropped count, which starts again from 0.
    uint64_t takeDropped() {
        const uint64_t taken = droppedCount;
        droppedCount = 0;
        return taken;
    }

    /// Same messages in the same order (what was dropped does not count).
    friend bool operator==(const MIDIMessageVector& a, const MIDIMessageVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    /// The messages as makeRoomForRelease sees them.
    struct Entries {
        static constexpr unsigned streams = 1;
        MIDIMessageVector& v;
        std::size_t size() const { return v.count; }
        static bool isMIDI(std::size_t) { return true; }
        MIDIMessage message(std::size_t i) const { return v.items[i]; }
        unsigned stream(std::size_t) const { return 0; }
        void replace(std::size_t i, const MIDIMessage& m) { v.items[i] = m; }
        void move(std::size_t from, std::size_t to) { v.items[to] = v.items[from]; }
        void truncate(std::size_t size) { v.count = size; }
    };

    /// A message for a full vector: dropped, unless it is a release, which makes room.
    [[gnu::cold]] void overflow(const MIDIMessage& message) {
        Entries entries{*this};
        if (admitOverflow(entries, message, droppedCount)) items[count++] = message;
    }

    std::array<MIDIMessage, midiVectorReserve> items;
    size_type count = 0;
    uint64_t droppedCount = 0;
};

/// Removes the messages `remove` holds for, keeping the order of the others (as std::erase_if
/// does for a standard vector); the number removed.
template <class Predicate> std::size_t erase_if(MIDIMessageVector& messages, Predicate remove) {
    const auto kept = std::remove_if(messages.begin(), messages.end(), remove);
    const auto removed = static_cast<std::size_t>(messages.end() - kept);
    messages.erase(kept, messages.end());
    return removed;
}

/// Appends All Notes Off (Bn 7B 00) for channels 1 to 16 in ascending order.
inline void appendAllNotesOff(MIDIMessageVector& messages) {
    for (uint8_t channel = 0; channel < 16; ++channel)
        messages.push_back(MIDIMessage{static_cast<uint8_t>(0xB0 | channel), 123, 0});
}

} // namespace vemo
