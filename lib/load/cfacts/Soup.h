// The facts of the table of C facts (load/CFacts.h) about the functions of
// libsoup 3 (libsoup3), each with its reason. Its rows may come in any
// order, but those of one symbol in argument order: the table sorts them
// by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

namespace soup {

using K = CFactKind;

// A message body and a header table are GLib's boxes counted by references
// (g_atomic_rc_box_new0, libsoup/server/soup-message-body.c:74): their
// boxed copy takes a reference (g_atomic_rc_box_acquire,
// libsoup/server/soup-message-body.c:399, libsoup/soup-message-headers.c:96),
// which counts in the 8 bytes before the block, none of a zeroed block's.
inline constexpr std::string_view kRcBoxCopy =
    "its copy takes a reference counted before the block (g_atomic_rc_box_acquire), which a "
    "zeroed block has not";

// What the websocket's send functions are given is copied into the frame
// they queue (libsoup/websocket/soup-websocket-connection.c:540). The
// compressing extension points its stream at it
// (libsoup/websocket/soup-websocket-extension-deflate.c:315) only while it
// compresses the whole of it, before the call returns.
inline constexpr std::string_view kFrameCopied =
    "C copies it into the frame it queues (libsoup/websocket/soup-websocket-connection.c:540)";

}  // namespace soup

inline constexpr std::array kSoupFacts{
    // The digest's handler on the message points at the auth without a
    // reference and is never removed (libsoup/auth/soup-auth-digest.c:500):
    // the auth lives as long as the message.
    CFact{"soup_auth_get_authorization", "auth", soup::K::KeptWhileHolderLives, "msg", ""},
    // The body the response is given is kept without a copy
    // (SOUP_MEMORY_STATIC: g_bytes_new_static) or freed by C
    // (SOUP_MEMORY_TAKE: g_bytes_new_take), unless the memory use is
    // SOUP_MEMORY_COPY (libsoup/server/soup-message-body.c:157-162,
    // appended at libsoup/server/soup-server-message.c:943): the wrapper,
    // which frees its copy after the call, is sound for the last alone, so
    // it always passes it. (soup_message_body_append itself is shadowed by
    // soup_message_body_append_take, whose data C is handed, and is not
    // bound.)
    CFact{"soup_server_message_set_response", "resp_body", soup::K::Copied, "",
          "C copies it, since resp_use is always passed as SOUP_MEMORY_COPY "
          "(libsoup/server/soup-message-body.c:162)"},
    CFact{"soup_server_message_set_response", "resp_use", soup::K::PassedAs, "SOUP_MEMORY_COPY",
          ""},
    // The iterator keeps the header table without a reference
    // (libsoup/soup-message-headers.c:792) in the memory the caller gives
    // it, a plain structure of three pointers that nothing frees.
    CFact{"soup_message_headers_iter_init", "hdrs", soup::K::KeptInRoom, "iter", ""},
    // The cookie's address is the key of GLib's dataset of it, which
    // soup_cookie_free destroys (libsoup/cookies/soup-cookie.c:840).
    CFact{"soup_cookie_set_same_site_policy", "cookie", soup::K::Copied, "",
          "C keeps only its address, as the key of GLib's dataset that its release destroys "
          "(libsoup/cookies/soup-cookie.c:765, 840)"},
    // The chunk given back holds a reference to the body's bytes.
    CFact{"soup_message_body_get_chunk", "body", soup::K::Copied, "",
          "the chunk it gives back holds its own reference to the body's bytes "
          "(libsoup/server/soup-message-body.c:323; glib/gbytes.c:249)"},
    CFact{"soup_multipart_new_from_message", "body", soup::K::Copied, "",
          "each part holds its own reference to the body (libsoup/soup-multipart.c:205; "
          "glib/gbytes.c:249)"},
    // The headers and body given back are the multipart's own, which the
    // wrapper references (both are boxed types copied by a reference).
    CFact{"soup_multipart_get_part", "multipart", soup::K::Copied, "",
          "C gives back the part's own headers and body (libsoup/soup-multipart.c:249-250), "
          "which the wrapper references"},
    CFact{"soup_websocket_connection_send_binary", "data", soup::K::Copied, "", soup::kFrameCopied},
    CFact{"soup_websocket_connection_send_message", "message", soup::K::Copied, "",
          soup::kFrameCopied},
    CFact{"soup_websocket_connection_send_text", "text", soup::K::Copied, "", soup::kFrameCopied},
    CFact{"SoupMessageBody", "", soup::K::NoZeroedCopy, "", soup::kRcBoxCopy},
    CFact{"SoupMessageHeaders", "", soup::K::NoZeroedCopy, "", soup::kRcBoxCopy},
};

}  // namespace corvane::cfacts
