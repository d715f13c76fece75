// Pieces of a pretty layout written directly, for callers that know the
// shape of what they show: the same text `appendPrettyLayout` writes, without
// building the layout tree of the whole value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Show.h"

namespace corvane {

// The column a layout keeps its lines within.
inline constexpr std::size_t kLayoutWidth = 80;

// A line break of a layout whose breaks are followed by `indent`, to column
// `col`.
void appendLayoutBreak(std::string& out, std::string_view indent, std::size_t col);

// Appends the layout of a shown value standing at column `col` of a layout
// whose line breaks are followed by `indent`. False, with `out` as it was,
// when the text is no structural form (`appendPrettyLayout` would copy it
// as it stands).
bool appendPrettyLayoutAt(std::string& out, const ShownForLayout& shown, std::string_view indent,
                          std::size_t col);

// What `appendOneLine` made of a value.
enum class OneLine { Fits, TooWide, Breaks };

// Appends `value`'s one-line form and sets `width` to its length: whether
// it fits on its line standing at column `col`; with `out` as it was when
// the form holds a line break.
template <class T>
OneLine appendOneLine(std::string& out, const T& value, std::size_t col, std::size_t& width) {
  const std::size_t start = out.size();
  Printer(out).show(0, value);
  width = out.size() - start;
  if (out.find('\n', start) != std::string::npos) {
    out.resize(start);
    return OneLine::Breaks;
  }
  return col + width <= kLayoutWidth ? OneLine::Fits : OneLine::TooWide;
}

// Appends `value` as the layout of a form around it writes it at column
// `col`, and sets `width` to the length of its one-line form. Most values
// fit on their line: they are shown once, with no layout tree. False, with
// `out` as it was, when the one-line form holds a line break or is no
// structural form.
template <class T>
bool appendLaidOutAt(std::string& out, const T& value, std::string_view indent, std::size_t col,
                     std::size_t& width) {
  const std::size_t start = out.size();
  const OneLine line = appendOneLine(out, value, col, width);
  if (line != OneLine::TooWide) return line == OneLine::Fits;
  out.resize(start);
  ShownForLayout shown;
  showForLayout(shown, value);
  return appendPrettyLayoutAt(out, shown, indent, col);
}

// Texts and optional texts, the most common values of records' fields,
// written here without a printer: a text is a literal, one atom that no
// layout breaks, and `Just` a text an application of two terms, broken
// after `Just` when too wide.
inline bool appendLaidOutAt(std::string& out, const std::string& value, std::string_view,
                            std::size_t, std::size_t& width) {
  const std::size_t start = out.size();
  appendQuoted(out, value);
  width = out.size() - start;
  return true;
}
inline bool appendLaidOutAt(std::string& out, const std::optional<std::string>& value,
                            std::string_view indent, std::size_t col, std::size_t& width) {
  if (!value) {
    out.append("Nothing", 7);
    width = 7;
    return true;
  }
  const std::size_t start = out.size();
  out.append("Just ", 5);
  appendQuoted(out, *value);
  width = out.size() - start;
  if (col + width > kLayoutWidth) {
    out.resize(start + 4);
    appendLayoutBreak(out, indent, col + 2);
    appendQuoted(out, *value);
  }
  return true;
}

// A record whose type lists its name and fields once, for its text form and
// for the layouts written here: `withRecordFields(value, f)` returns
// `f(name, field(name1, value1), ...)`, the fields in their order.
template <class T>
concept ListsRecordFields = requires(const T& value) {
  withRecordFields(value, [](std::string_view, const auto&...) { return true; });
};

template <ListsRecordFields T>
bool appendRecordAt(std::string& out, const T& value, std::string_view indent, std::size_t col,
                    std::size_t& width);

// Writes a record `Name {f1 = v1, ...}` standing at column `col` as the
// layout writes one too wide for its line: the name, then under it at
// `col + 2` a line per field ("{ f1 = v1", ", f2 = v2", ...) and the closing
// brace, each value laid out at its own column. The fields are given in
// their order with `field`; `finish` tells whether the layout of the whole
// record is this one.
class RecordLines {
 public:
  RecordLines(std::string& out, std::string_view indent, std::size_t col, std::string_view name)
      : out_(out), indent_(indent), start_(out.size()), col_(col + 2), name_(name) {
    out_ += name;
  }

  template <class T>
  void field(std::string_view name, const T& value) {
    fieldWith(name,
              [&](std::string& out, std::string_view indent, std::size_t col, std::size_t& width) {
                if constexpr (ListsRecordFields<T>) {
                  return appendRecordAt(out, value, indent, col, width);
                } else {
                  return appendLaidOutAt(out, value, indent, col, width);
                }
              });
  }
  // A field whose value `append(out, indent, col, width)` lays out at
  // column `col` as `appendLaidOutAt` does.
  template <class Append>
  void fieldWith(std::string_view name, Append&& append) {
    if (failed_) return;
    const bool first = width_ == 2;
    if (!first) width_ += 2;
    // The line break, the brace or comma, the name and " = " go in with one
    // append: a field's text is mostly these.
    char lead[160];
    const std::size_t leadSize = 1 + indent_.size() + col_ + 2 + name.size() + 3;
    if (leadSize <= sizeof lead) {
      char* p = lead;
      *p++ = '\n';
      p = std::copy(indent_.begin(), indent_.end(), p);
      p = std::fill_n(p, col_, ' ');
      *p++ = first ? '{' : ',';
      *p++ = ' ';
      p = std::copy(name.begin(), name.end(), p);
      std::copy_n(" = ", 3, p);
      out_.append(lead, leadSize);
    } else {
      appendLayoutBreak(out_, indent_, col_);
      out_.append(first ? "{ " : ", ", 2);
      out_ += name;
      out_.append(" = ", 3);
    }
    std::size_t valueWidth = 0;
    const std::size_t valueStart = out_.size();
    if (!append(out_, indent_, col_ + 2 + name.size() + 3, valueWidth)) {
      out_.resize(valueStart);
      failed_ = true;
      return;
    }
    width_ += name.size() + 3 + valueWidth;
  }

  enum class Outcome {
    Broken,      // written: the record does not fit at `col + 2`
    RecordFits,  // the braces fit on the line under the name: nothing written
    // Nothing written either: the whole record fits at `col`, a value
    // could not be laid out, or no field was given.
    Other,
  };
  // `width`, when given, is set to the length of the one-line form of the
  // name and record.
  Outcome finish(std::size_t* width = nullptr) {
    const std::size_t recordWidth = width_;
    if (width != nullptr) *width = name_.size() + 1 + recordWidth;
    if (failed_ || width_ == 2 || col_ + recordWidth <= kLayoutWidth) {
      out_.resize(start_);
      if (failed_ || width_ == 2 || col_ - 2 + name_.size() + 1 + recordWidth <= kLayoutWidth) {
        return Outcome::Other;
      }
      return Outcome::RecordFits;
    }
    appendLayoutBreak(out_, indent_, col_);
    out_ += '}';
    return Outcome::Broken;
  }

 private:
  std::string& out_;
  std::string_view indent_;
  std::size_t start_;
  std::size_t col_;  // the record's, two to the right of its name
  std::string_view name_;
  std::size_t width_ = 2;  // of the record's one-line form so far: its braces and fields
  bool failed_ = false;
};

// Appends `value`, a record that lists its fields, as `appendLaidOutAt`
// does.
template <ListsRecordFields T>
bool appendRecordAt(std::string& out, const T& value, std::string_view indent, std::size_t col,
                    std::size_t& width) {
  return withRecordFields(value, [&](std::string_view name, const auto&... fields) {
    const std::size_t start = out.size();
    // Laid out first, as most such values are too wide for their line: the
    // one-line form is then not needed.
    RecordLines lines(out, indent, col, name);
    (lines.field(fields.name, fields.value), ...);
    const RecordLines::Outcome outcome = lines.finish(&width);
    if (outcome == RecordLines::Outcome::Broken) return true;
    const OneLine line = appendOneLine(out, value, col, width);
    if (line != OneLine::TooWide) return line == OneLine::Fits;
    // The braces fit under the name: the one-line form, broken after the
    // name.
    if (outcome == RecordLines::Outcome::RecordFits && out.compare(start, name.size(), name) == 0 &&
        out[start + name.size()] == ' ') {
      std::string lineBreak;
      appendLayoutBreak(lineBreak, indent, col + 2);
      out.replace(start + name.size(), 1, lineBreak);
      return true;
    }
    out.resize(start);
    return false;
  });
}

// Appends `value`, a record that lists its fields, standing at column
// `col` as the layout of a record too wide for its line writes it, one
// field per line; whether it is too wide (else nothing is written).
template <ListsRecordFields T>
bool appendRecordLines(std::string& out, const T& value, std::string_view indent, std::size_t col) {
  return withRecordFields(value, [&](std::string_view name, const auto&... fields) {
    RecordLines lines(out, indent, col, name);
    (lines.field(fields.name, fields.value), ...);
    return lines.finish() == RecordLines::Outcome::Broken;
  });
}

}  // namespace corvane
