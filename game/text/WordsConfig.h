#pragma once
// The word list: every visible text of the game by its English wording, with
// its Russian one. A data asset (scenes/assets/WordsConfig.json); like the
// other data assets it has no namespace of the game's own.

#include <string>
#include <vector>

struct WordsItems {
  std::string english;  // the key, and the English text
  std::string russian;
};

struct WordsConfig {
  std::vector<WordsItems> words;
};
