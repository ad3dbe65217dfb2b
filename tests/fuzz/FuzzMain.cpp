// Runs a loader over its committed corpus, the inputs made in code, then a bounded number of
// seeded mutations, and prints "<target>: N inputs, M crashes". A finding prints the input's
// number; `--only K --save FILE` makes that input again and writes it out.
//
//   gearbay_fuzz scene tests/fuzz/corpus/scene --runs 300 [--seed 1]
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz/FuzzTargets.h"
#include "fuzz/Mutator.h"
#include "platform/engine/Log.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define GEARBAY_FUZZ_SANITIZED 1
#endif

namespace {

// What a crash handler may print: fixed at the start of each input, no allocation.
char g_current[128] = "";

void SayWhichInput() {
  if (ssize_t ignored = ::write(2, g_current, std::strlen(g_current)); ignored < 0) return;
}

void OnFatalSignal(int signal) {
  SayWhichInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

std::vector<std::string> ReadCorpus(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order everywhere, for the same inputs
  std::vector<std::string> inputs;
  for (auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    inputs.push_back(text.str());
  }
  return inputs;
}

int Usage() {
  std::cerr << "usage: gearbay_fuzz TARGET CORPUS_DIR [--runs N] [--seed S] [--only K --save "
               "FILE]\n  targets:";
  for (auto& t : gb::fuzz::Targets()) std::cerr << " " << t.name;
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string name = argv[1];
  std::filesystem::path corpusDir = argv[2];
  uint64_t runs = 1000, seed = 1;
  long only = -1;
  std::string save;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--runs")
      runs = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--only")
      only = std::strtol(argv[i + 1], nullptr, 10);
    else if (flag == "--save")
      save = argv[i + 1];
    else
      return Usage();
  }
  const gb::fuzz::Target* target = nullptr;
  for (auto& t : gb::fuzz::Targets())
    if (name == t.name) target = &t;
  if (!target || !std::filesystem::is_directory(corpusDir)) return Usage();

  // Every input that a loader refuses would log its reason: thousands of lines nobody reads.
  gb::log::setSink([](gb::LogLevel, std::string_view) {});
  gb::fuzz::SetGameData(GEARBAY_DATA_DIR);
  for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
#ifdef GEARBAY_FUZZ_SANITIZED
  __sanitizer_set_death_callback(SayWhichInput);
#endif

  // Inputs in order: the corpus, the generated ones, then the mutations.
  std::vector<std::string> fixed = ReadCorpus(corpusDir);
  size_t committed = fixed.size();
  for (std::string& g : target->generated()) fixed.push_back(std::move(g));
  if (committed == 0) {
    std::cerr << name << ": the corpus folder " << corpusDir << " holds no seed input\n";
    return 2;
  }
  gb::fuzz::Mutator mutator(std::vector<std::string>(fixed.begin(), fixed.begin() + committed),
                            seed);
  auto input = [&](uint64_t k) {
    return k < fixed.size() ? fixed[k] : mutator.Make(k - fixed.size());
  };
  uint64_t total = fixed.size() + runs;

  if (only >= 0) {
    std::string data = input(static_cast<uint64_t>(only));
    if (!save.empty())
      std::ofstream(save, std::ios::binary)
          .write(data.data(), static_cast<std::streamsize>(data.size()));
    total = static_cast<uint64_t>(only) + 1;
  }
  uint64_t crashes = 0, accepted = 0;
  for (uint64_t k = only >= 0 ? static_cast<uint64_t>(only) : 0; k < total; ++k) {
    std::snprintf(
        g_current, sizeof g_current,
        "\n%s: crashed on input %llu (seed %llu; make it again with --only %llu --save FILE)\n",
        name.c_str(), static_cast<unsigned long long>(k), static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(k));
    try {
      accepted += target->run(input(k)) ? 1 : 0;
    } catch (const std::exception& e) {
      ++crashes;
      std::cerr << name << ": input " << k << " escaped with " << e.what()
                << " (make it again with --only " << k << ")\n";
    }
  }
  gb::fuzz::CleanUp();
  uint64_t ran = total - (only >= 0 ? static_cast<uint64_t>(only) : 0);
  std::cout << name << ": " << ran << " inputs (" << committed << " committed, "
            << fixed.size() - committed << " generated, " << (only >= 0 ? 0 : runs)
            << " mutated, seed " << seed << "; " << accepted << " accepted), " << crashes
            << " crashes\n";
  return crashes == 0 ? 0 : 1;
}
