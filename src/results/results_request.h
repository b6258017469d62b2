#pragma once

#include "core/session.h"
#include "results/append_outcome.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the trainer sends the results service when a pupil leaves: the surname and the drill
// tallies, nothing else. The service writes the date and time itself, so no entry can be dated
// by the pupil, and one request makes one entry. The text is UTF-8, nine lines, each ended by LF:
//   tapotop-results 1
//   <surname>
//   <done> <errors> <seconds> <speed>      one line per drill, in the order of allDrills
namespace results_request {

// The longest surname the title screen takes, in characters.
inline constexpr int maxSurnameLength = 30;
// No well-formed request is longer; the service reads no further.
inline constexpr qsizetype maxRequestBytes = 1024;

QByteArray compose(const Сеанс& сеанс);

// The surname and tallies of a request; nothing else of the run is set.
struct Parsed {
    std::optional<Сеанс> сеанс;
    QString refusal;  // why not, in Russian, when there is no run
};

Parsed parse(const QByteArray& request);

}  // namespace results_request

// The service's answer: one line, "записано" or the message for the pupil and the teacher.
namespace results_reply {

QByteArray compose(const AppendOutcome& outcome);
// What the trainer makes of an answer; an empty one means the service ended without answering.
AppendOutcome parse(const QByteArray& reply, const QString& resultsPath);

}  // namespace results_reply
