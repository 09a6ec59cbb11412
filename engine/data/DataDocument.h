#pragma once
// The two ways a reader gets its document, from text in memory (tests, a downloaded copy) or
// from its file, handed to the reader's own `read(DataReader&, const Json&)`. When there is
// no document the result is built as `Result{std::nullopt, error}`, the shape of every
// reader's result (an optional value and the message).
#include "engine/data/DataReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

template <class Result, class Read>
[[nodiscard]] Result ParseDocument(std::string_view text, std::string_view source, Read read) {
    DataReader reader{std::string(source)};
    Json doc;
    if (!reader.Parse(text, doc)) {
        return Result{std::nullopt, reader.error()};
    }
    return read(reader, doc);
}

template <class Result, class Read>
[[nodiscard]] Result LoadDocument(const std::filesystem::path& path, Read read) {
    DataReader reader{path.string()};
    Json doc;
    if (!reader.Load(path, doc)) {
        return Result{std::nullopt, reader.error()};
    }
    return read(reader, doc);
}

// The same for readers that return `std::optional<T>` and give their message through
// `error`; `read(DataReader&, const Json&, std::string& error)` reads the document.
template <class T, class Read>
[[nodiscard]] std::optional<T> ParseOptional(std::string_view text, std::string_view source,
                                             std::string& error, Read read) {
    DataReader reader{std::string(source)};
    Json doc;
    if (!reader.Parse(text, doc)) {
        error = reader.error();
        return std::nullopt;
    }
    return read(reader, doc, error);
}

template <class T, class Read>
[[nodiscard]] std::optional<T> LoadOptional(const std::filesystem::path& path, std::string& error,
                                            Read read) {
    DataReader reader{path.string()};
    Json doc;
    if (!reader.Load(path, doc)) {
        error = reader.error();
        return std::nullopt;
    }
    return read(reader, doc, error);
}

} // namespace engine::data
