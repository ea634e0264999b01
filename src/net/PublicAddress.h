#pragma once
// Whether an address a server handed over may be fetched: a lying or
// tampered answer (the interfaces are plain http) must not make the player
// reach into the machine or the local network behind it.

#include <string>
#include <string_view>

namespace tavio {

// The host of an "http://" or "https://" address (any letter case), in lower
// case and without brackets, port or user part; empty for any other address.
std::string WebAddressHost(std::string_view url);

// True for an http(s) address whose host is a name other than "localhost"
// (and names below it) or an IP address outside the loopback, private,
// link-local, shared, multicast and unspecified ranges. Names are not looked
// up: what a name resolves to is the name server's word.
bool IsPublicWebAddress(std::string_view url);

}  // namespace tavio
