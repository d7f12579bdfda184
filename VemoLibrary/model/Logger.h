#pragma once

#include <QLoggingCategory>

// The model's log categories, under the product's reverse-domain identifier. Nothing is written
// to files; enable debug messages with QT_LOGGING_RULES="com.tovrin.vemo.*.debug=true".
namespace vemo::Logger {
/// Messages about modules of the graph.
Q_DECLARE_LOGGING_CATEGORY(modules)
/// Messages about objects outliving their owners (background tasks, captures).
Q_DECLARE_LOGGING_CATEGORY(memory)
/// Warnings about files the system keeps (the settings) that could not be read or were kept
/// aside.
Q_DECLARE_LOGGING_CATEGORY(files)
} // namespace vemo::Logger
