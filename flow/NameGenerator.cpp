/*
 * Builds a default name by joining two random words and, when there is space, a two-digit number.
 * Words sit in tables keyed by letter count, so the length limit is applied by choosing among
 * whole groups rather than by testing single words. The first word is drawn from all groups; what
 * it leaves of maxLength decides which groups the second may come from, and the joined length
 * decides whether a number may follow.
 */
#include "flow/NameGenerator.h"

#include <map>
#include <vector>

#include "engine/base/Random.h"

namespace Game::Scripts::Helpers {
namespace {

/// Words by their length in letters.
using GeneratorDictionary = std::map<int, std::vector<std::string>>;

// Each word must stand under the key equal to its letter count, because GenerateName compares the
// key, not the word, with the room left: a seven-letter word under 6 could make a name one letter
// too long. A group must not be empty either, since DrawWord picks from it without a check.
GeneratorDictionary MakeWords() {
  return {
      {3,
       {
           "Ant", "Ape", "Bat", "Bee", "Bug", "Cat", "Cod", "Cow", "Dog", "Eel", "Elk", "Emu", "Fly", "Fox", "Gnu",
           "Jay", "Owl", "Pig", "Rat", "Ray", "Yak", "Arm", "Paw", "Bow", "Cub", "Boa", "Gem", "Elf", "Cap",
       }},
      {4,
       {
           "Bear", "Bird", "Boar", "Crab", "Deer", "Dove", "Duck", "Fish", "Fowl", "Frog", "Gaur", "Gnat",
           "Goat", "Gull", "Hare", "Hawk", "Lark", "Lion", "Lynx", "Manx", "Mink", "Mole", "Moth", "Newt",
           "Oryx", "Pony", "Puma", "Rook", "Seal", "Stag", "Swan", "Tern", "Toad", "Wasp", "Wolf", "Worm",
           "Wren", "Head", "Fang", "Horn", "Bone", "Seer", "Song", "Wing", "Hand", "Foot", "Palm", "Dive",
           "Muse", "Snap", "Hair", "Nape", "Dart", "Spur", "King", "Sage", "Bard", "Bane", "Mare", "Crow",
           "Carp", "Brow", "Mask", "Hide", "Hero", "Ogre", "Myth", "Loon", "Bell", "Bolt", "Wyrm", "Whip",
           "Burn", "Cowl", "Mark", "Grin", "Edge", "Seed", "Face", "Mind", "Vole", "Boot", "Drop",
       }},
      {5,
       {
           "Addax", "Bison", "Camel", "Civet", "Cobra", "Crane", "Eagle", "Eland", "Finch", "Gecko", "Goose", "Grebe",
           "Heron", "Horse", "Hyena", "Koala", "Lemur", "Llama", "Loris", "Louse", "Macaw", "Mamba", "Moose", "Mouse",
           "Okapi", "Otter", "Panda", "Pygmy", "Quail", "Quoll", "Ratel", "Raven", "Sable", "Shark", "Sheep", "Shrew",
           "Skunk", "Sloth", "Snail", "Snake", "Stoat", "Stork", "Tapir", "Teira", "Tiger", "Whale", "Zebra", "Crest",
           "Crown", "Tooth", "Frill", "Skull", "Voice", "Sight", "Grasp", "Thumb", "Talon", "Touch", "Racer", "Swoop",
           "Snarl", "Diver", "Spike", "Saver", "Cloud", "Storm", "Scale", "Braid", "Belly", "Thief", "Sting", "Venom",
           "Queen", "Ninja", "Witch", "Sword", "Knife", "Arrow", "Puppy", "Hound", "Robin", "Viper", "Bunny", "Piper",
           "Chill", "Fairy", "Pixie", "Rover", "Raver", "Glass", "Flame", "Cloak", "Thorn", "Rider", "Stone", "Scowl",
           "Spear", "Razor", "Shirt", "Shift",
       }},
      {6,
       {
           "Alpaca", "Baboon", "Badger", "Beaver", "Beetle", "Caiman", "Cicada", "Coyote", "Curlew", "Donkey", "Dugong",
           "Dunlin", "Falcon", "Ferret", "Gannet", "Gentoo", "Gerbil", "Gibbon", "Grivet", "Grouse", "Hoopoe", "Hornet",
           "Iguana", "Impala", "Jackal", "Jaguar", "Kitten", "Lizard", "Locust", "Magpie", "Mantis", "Marten", "Monkey",
           "Ocelot", "Osprey", "Oyster", "Parrot", "Pigeon", "Plover", "Pollan", "Puffin", "Quagga", "Quelea", "Rabbit",
           "Salmon", "Scarab", "Serval", "Shrike", "Spider", "Thrush", "Turkey", "Turtle", "Walrus", "Willet", "Yacare",
           "Tongue", "Singer", "Howler", "Shriek", "Lifter", "Finger", "Runner", "Walker", "Lasher", "Carver", "Kicker",
           "Roarer", "Shaker", "Hunter", "Weaver", "Binder", "Scribe", "Healer", "Friend", "Knight", "Master", "Wizard",
           "Jester", "Trader", "Shield", "Dagger", "Leader", "Cougar", "Weasel", "Minnow", "Fisher", "Raptor", "Python",
           "Condor", "Oriole", "Toucan", "Soarer", "Antler", "Dragon", "Sprite", "Legend", "Lancer", "Glazer", "Ringer",
           "Keeper", "Spirit", "Sentry", "Collar", "Seeker", "Pirate",
       }},
      {7,
       {
           "Batfish", "Buffalo", "Buzzard", "Caracal", "Caribou", "Chamois", "Cheetah", "Chicken", "Cowfish", "Dogfish",
           "Dolphin", "Echidna", "Gazelle", "Gemsbok", "Gerenuk", "Gharial", "Giraffe", "Gorilla", "Goshawk", "Guanaco",
           "Hamster", "Herring", "Kestrel", "Kouprey", "Leopard", "Lobster", "Macaque", "Mallard", "Manatee", "Markhor",
           "Meerkat", "Narwhal", "Octopus", "Opossum", "Ostrich", "Panther", "Peacock", "Peafowl", "Peccary", "Pelican",
           "Penguin", "Pintail", "Piranha", "Polecat", "Quetzal", "Raccoon", "Sardine", "Skimmer", "Skipper", "Skylark",
           "Tamarin", "Tarsier", "Termite", "Tuatara", "Unicorn", "Vendace", "Wallaby", "Warbler", "Wryneck", "Speaker",
           "Chanter", "Chatter", "Grabber", "Swisher", "Crusher", "Charger", "Crafter", "Thunder", "Stealer", "Painter",
           "Drifter", "Stinger", "Samurai", "Warlock", "Warrior", "Paladin", "Fighter", "Watcher", "Terrier", "Sparrow",
           "Vulture", "Mustang", "Flasher", "Chiller", "Griffin", "Pegasus", "Crystal", "Lantern", "Lighter", "Centaur",
           "Catcher", "Whimsey", "Quester", "Serpent",
       }},
      {8,
       {
           "Aardvark", "Anaconda", "Anteater", "Antelope", "Capuchin", "Capybara", "Cardinal", "Chipmunk",
           "Crayfish", "Dormouse", "Dotterel", "Elephant", "Flamingo", "Flatworm", "Hamerkop", "Hedgehog",
           "Kangaroo", "Kinkajou", "Lyrebird", "Mandrill", "Mongoose", "Mosquito", "Platypus", "Porpoise",
           "Reindeer", "Seahorse", "Squirrel", "Starling", "Swiftlet", "Shrieker", "Guardian", "Follower",
           "Stallion", "Cockatoo", "Scorpion", "Wanderer", "Gargoyle",
       }},
      {9,
       {
           "Albatross", "Alligator", "Angelfish", "Armadillo", "Barracuda", "Butterfly", "Cassowary",
           "Centipede", "Cockroach", "Cormorant", "Corncrake", "Crocodile", "Crossbill", "Dragonfly",
           "Earthworm", "Goldfinch", "Goosander", "Jellyfish", "Millipede", "Orangutan", "Partridge",
           "Porcupine", "Sandpiper", "Tarantula", "Lightning",
       }},
  };
}

// Built on the first call and kept until the program ends, which lets GenerateName hold pointers
// to the groups and references to the words without copying.
const GeneratorDictionary& Adjectives() {
  static const GeneratorDictionary words = MakeWords();
  return words;
}

// A separate table with the same words as Adjectives(), so both draws can give the same word, as
// in "BearBear".
const GeneratorDictionary& Nouns() {
  static const GeneratorDictionary words = MakeWords();
  return words;
}

// Draws in two steps, a group and then a word in it, so each length gets the same share however
// many words it has: with all seven groups, a given three-letter word comes up about once in 7 *
// 29 = 203 draws. The list of groups must not be empty, and the returned reference points into the
// table.
const std::string& DrawWord(const std::vector<const std::vector<std::string>*>& groups) {
  engine::Random& random = engine::Random::Global();
  const std::vector<std::string>& group =
      *groups[static_cast<size_t>(random.Range(0, static_cast<int>(groups.size())))];
  return group[static_cast<size_t>(random.Range(0, static_cast<int>(group.size())))];
}

}  // namespace

std::string NameGenerator::GenerateName(int maxLength) {
  std::vector<const std::vector<std::string>*> firstGroups;
  for (const auto& [length, words] : Adjectives()) firstGroups.push_back(&words);
  const std::string& first = DrawWord(firstGroups);

  // The cast keeps this signed, so a first word longer than maxLength gives a negative room, which
  // no group fits, instead of a huge unsigned one.
  const int room = maxLength - static_cast<int>(first.size());
  std::vector<const std::vector<std::string>*> secondGroups;
  // Strictly less keeps the pair under maxLength: with 12 and "Tiger", room is 7, so groups 3 to 6
  // qualify and the pair has at most 11 letters. With "Albatross", room is 3 and no group is left.
  for (const auto& [length, words] : Nouns())
    if (length < room) secondGroups.push_back(&words);
  // Too little room for any second word: the first word alone.
  if (secondGroups.empty()) return first;
  const std::string& second = DrawWord(secondGroups);

  std::string name = first + second;
  // Two digits must still leave the name below maxLength: at 12, a nine-letter pair may grow to 11
  // characters, while a ten-letter pair stays as it is. The random value is drawn only when the
  // length allows it, and a value of 0.3 or less leaves the number out.
  if (static_cast<int>(name.size()) < maxLength - 2 && engine::Random::Global().Value() > 0.3f)
    name += std::to_string(engine::Random::Global().Range(10, 99));
  return name;
}

}  // namespace Game::Scripts::Helpers
