/*
 * Builds and throws the two type errors out of line, so the templates in the header need neither
 * <stdexcept> nor string building.
 */
#include "extras/EnumExtensions.h"

#include <stdexcept>
#include <string>

namespace enum_extensions_detail {

void RaiseNotEnum(std::string_view typeName) {
  throw std::invalid_argument("Type '" + std::string(typeName) + "' is not an enum");
}

void RaiseNoFlags(std::string_view typeName) {
  throw std::invalid_argument("Type '" + std::string(typeName) + "' doesn't have the 'Flags' attribute");
}

}  // namespace enum_extensions_detail
