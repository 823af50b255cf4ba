// Conventions shared by the program's text file writers.
#pragma once

// Every line of the program's files ends in CR LF, on every platform, so that files are byte
// for byte the ones the program has always written (the toolkit's gradient files alone use LF).
constexpr const char* LINE_END = "\r\n";
