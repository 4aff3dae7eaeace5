// Window-free rules of the project description dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kesp {

struct Project;
struct Settings;
class HistoryLog;

constexpr std::size_t MaxDescriptionLength = 1000;

// One field per control of the dialog.
struct DescForm {
    std::string title;        // Text1
    std::string description;  // Text2, lines separated by CR LF
    std::int16_t mining = 0;  // optMining
    std::int16_t pillarRec = 0;
    std::int16_t multiSeam = 0;
    std::int16_t setDefault = 0;
    std::int16_t units = 0;  // Option1
    bool unitsEnabled[2] = {true, true};
};

DescForm LoadDescForm(const Project& p);

// The project-type click: longwall gate unticks retreat mining.
void ApplyMiningChoice(DescForm& f, std::int16_t mining);
bool PillarRecEnabled(const DescForm& f);

std::string MultipleSeamCaption(std::int16_t mining);

// Asked before a unit switch that would reset inputs the user has entered.
extern const char* const UnitSwitchQuestion;
// True when the form switches the unit system of a project whose records hold entered data.
bool UnitSwitchNeedsQuestion(const Project& p, const Settings& s, const DescForm& f);

// Cuts a description to the dialog's limit.
std::string LimitDescription(const std::string& text);

// The closing step of an accepted dialog: a changed unit system re-initialises the project
// first, then the entries are stored and the project counts as modified.
// `writeSettings` writes one settings section (6: the program options).
void StoreDescForm(Project& p, Settings& s, const DescForm& f, HistoryLog& history,
                   const std::function<void(int)>& writeSettings);

}  // namespace kesp
