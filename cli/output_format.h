#pragma once
// The statement formats `sartell instances` writes, by the names users give them and by file name; a name
// ending in ".gz" asks for the format gzip-compressed.
#include <string>

// "turtle", "ntriples" or "nquads" for a format name or its short form (ttl, nt, nq); empty when unknown.
std::string formatNamed(const std::string& name);
// The format a file name's extension stands for, looking through a final ".gz"; empty when none.
std::string formatOfFileName(const std::string& path);
bool isGzipFileName(const std::string& path);
// ".ttl", ".nt" or ".nq".
std::string extensionOfFormat(const std::string& format);
