// Random (version 4) UUIDs from the operating system's random source, in their 36-character
// lower-case text form (8-4-4-4-12 hexadecimal digits): the names of stored files, toast ids.
#pragma once

#include <string>

namespace vara {

std::string new_uuid_v4();

}  // namespace vara
