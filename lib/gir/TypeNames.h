// Types named for a user, as the GIR names them: the form of every message
// that names a type (the model's text form is for the comments that show a
// whole value).
#pragma once

#include <string>
#include <string_view>

#include "gir/BasicTypes.h"

namespace corvane {
// A type as a message names it to a user: as the GIR writes it, never in
// the model's text form. Named types are qualified ("GLib.MatchInfo"),
// basic types are GIR's ("utf8", "gint"), containers name their elements
// in angle brackets ("GLib.List<GLib.MatchInfo>", "GLib.HashTable<utf8,
// gpointer>"), and a C array says what the GIR's attributes say of it
// ("array<guint8> (fixed size 4)", "array<utf8> (zero-terminated, length
// in argument 2)").
std::string girTypeName(const Type& t);
// A named item as the GIR names it from another namespace: "GLib.MatchInfo".
std::string girTypeName(const Name& n);
// GIR's name of a basic type: "gboolean", "utf8", "gpointer".
std::string_view girBasicTypeName(BasicType t);

}  // namespace corvane
