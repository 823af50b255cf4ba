// Conventions shared by the program's text file writers.
#pragma once

// Every line of every file ends in CR LF, on every platform, so that files are byte for byte
// the ones the program has always written.
constexpr const char* LINE_END = "\r\n";
