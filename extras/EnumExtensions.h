#pragma once
// Operations on flag enumerations (enumerations whose values are bit sets):
// test, list, set, clear and combine bits, written once for any enumeration.
//
// C++ has neither a flags attribute nor a list of an enumeration's declared
// values, so a flag enumeration states both by specialising FlagsAttribute
// beside itself, listing every declared value:
//
//   enum class Doors : int { None = 0, Front = 1, Back = 2, Both = 3 };
//   template <> struct FlagsAttribute<Doors> : DeclaredFlags<Doors::None, Doors::Front, Doors::Back, Doors::Both> {};
//
// Values are handled as 64-bit signed integers: each value is converted to
// one, the bits are combined, and a result is converted back to the type.
// Every operation checks the type it is used with when it runs, and raises
// std::invalid_argument for one that is no flag enumeration, naming the type
// in full ("Type 'ns::Plain' doesn't have the 'Flags' attribute"): a type
// that is no enumeration at all (an integer) can be passed too, and is
// refused the same way. Those argument errors are the only exceptions the
// game raises.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <source_location>
#include <span>
#include <string_view>
#include <type_traits>

// Marks a flag enumeration; see above.
template <class T>
struct FlagsAttribute {
  static constexpr bool present = false;
};

template <auto First, auto... Rest>
struct DeclaredFlags {
  using Type = decltype(First);
  static constexpr bool present = true;
  static constexpr std::array<Type, 1 + sizeof...(Rest)> values{First, Rest...};
};

// What the operations accept: enumerations, and integers, which they refuse
// at run time as "not an enum".
template <class T>
concept FlagOperand = std::is_enum_v<T> || std::is_integral_v<T>;

namespace enum_extensions_detail {

// The type's full name as the compiler spells it, namespaces included.
template <class T>
constexpr std::string_view TypeName() {
  std::string_view s = std::source_location::current().function_name();
  const std::size_t from = s.find("T = ");
  if (from == std::string_view::npos) return s;
  s.remove_prefix(from + 4);
  return s.substr(0, s.find_first_of(";]"));
}

[[noreturn]] void RaiseNotEnum(std::string_view typeName);
[[noreturn]] void RaiseNoFlags(std::string_view typeName);

template <FlagOperand T>
constexpr std::int64_t ToInt(T value) {
  return static_cast<std::int64_t>(value);
}

template <FlagOperand T>
constexpr T FromInt(std::int64_t bits) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(bits));
  else
    return static_cast<T>(bits);
}

// The declared values in ascending order of their numeric value, made once.
template <class T>
std::span<const T> SortedValues() {
  if constexpr (FlagsAttribute<T>::present) {
    static const auto sorted = [] {
      auto v = FlagsAttribute<T>::values;
      std::stable_sort(v.begin(), v.end(), [](T a, T b) { return ToInt(a) < ToInt(b); });
      return v;
    }();
    return sorted;
  } else {
    return {};
  }
}

}  // namespace enum_extensions_detail

struct EnumExtensions {
  template <FlagOperand T>
  static void CheckIsEnum(bool withFlags) {
    if constexpr (!std::is_enum_v<T>)
      enum_extensions_detail::RaiseNotEnum(enum_extensions_detail::TypeName<T>());
    else if (withFlags && !FlagsAttribute<T>::present)
      enum_extensions_detail::RaiseNoFlags(enum_extensions_detail::TypeName<T>());
  }

  // True when the two share at least one set bit (not: all bits of flag set).
  template <FlagOperand T>
  static bool HasFlag(T value, T flag) {
    CheckIsEnum<T>(true);
    return (enum_extensions_detail::ToInt(value) & enum_extensions_detail::ToInt(flag)) != 0;
  }

  // The declared values that share a bit with a given value, in ascending
  // numeric order, produced one by one. Nothing is checked until a walk
  // begins: each walk checks the type on its first step and starts afresh,
  // so the sequence can be walked more than once. A declared 0 never comes
  // out; a declared combination comes out when it shares any bit.
  template <FlagOperand T>
  class FlagSequence {
   public:
    class Iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = T;
      using difference_type = std::ptrdiff_t;
      using pointer = const T*;
      using reference = T;

      Iterator() = default;
      Iterator(std::span<const T> values, std::size_t at, std::int64_t bits) : values_(values), at_(at), bits_(bits) {
        Settle();
      }
      T operator*() const { return values_[at_]; }
      Iterator& operator++() {
        ++at_;
        Settle();
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

     private:
      void Settle() {
        while (at_ < values_.size() && (enum_extensions_detail::ToInt(values_[at_]) & bits_) == 0) ++at_;
      }
      std::span<const T> values_;
      std::size_t at_ = 0;
      std::int64_t bits_ = 0;
    };

    explicit FlagSequence(T value) : value_(value) {}
    Iterator begin() const {
      CheckIsEnum<T>(true);
      return Iterator(enum_extensions_detail::SortedValues<T>(), 0, enum_extensions_detail::ToInt(value_));
    }
    Iterator end() const {
      const std::span<const T> values = enum_extensions_detail::SortedValues<T>();
      return Iterator(values, values.size(), 0);
    }

   private:
    T value_;
  };

  template <FlagOperand T>
  static FlagSequence<T> GetFlags(T value) {
    return FlagSequence<T>(value);
  }

  // value with the bits of flags set (on) or cleared (off).
  template <FlagOperand T>
  static T SetFlags(T value, T flags, bool on) {
    CheckIsEnum<T>(true);
    const std::int64_t v = enum_extensions_detail::ToInt(value);
    const std::int64_t f = enum_extensions_detail::ToInt(flags);
    return enum_extensions_detail::FromInt<T>(on ? (v | f) : (v & ~f));
  }
  template <FlagOperand T>
  static T SetFlags(T value, T flags) {
    return SetFlags(value, flags, true);
  }
  template <FlagOperand T>
  static T ClearFlags(T value, T flags) {
    return SetFlags(value, flags, false);
  }

  // The union of all the values; an empty sequence gives the value 0.
  template <class Range>
    requires FlagOperand<std::ranges::range_value_t<Range>>
  static std::ranges::range_value_t<Range> CombineFlags(const Range& flags) {
    using T = std::ranges::range_value_t<Range>;
    CheckIsEnum<T>(true);
    std::int64_t bits = 0;
    for (T f : flags) bits |= enum_extensions_detail::ToInt(f);
    return enum_extensions_detail::FromInt<T>(bits);
  }
  template <FlagOperand T>
  static T CombineFlags(std::initializer_list<T> flags) {
    return CombineFlags<std::initializer_list<T>>(flags);
  }
};
