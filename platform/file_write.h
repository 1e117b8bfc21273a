#pragma once
// The low-level steps every file write of the program shares: writing a
// whole block to a descriptor, an append that is all or nothing, and making
// a folder entry durable.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace vw {

// The write(2) call a write uses; tests give one that fails midway.
using FuncionEscritura = ssize_t (*)(int, const void*, size_t);

// Writes every byte, retrying short writes and interrupted calls. False on
// an error or when the file takes nothing more.
bool EscribirTodo(int fd, std::string_view datos, FuncionEscritura escribir = nullptr);

// Appends `bloque` to the file open in `fd` (opened with O_APPEND) and
// flushes it with fsync. On any failure the file is cut back to the length
// it had before the call, so no half-written line stays behind, and false
// is returned (errno tells why).
bool AgregarTodoONada(int fd, std::string_view bloque, FuncionEscritura escribir = nullptr);

// Makes a new or renamed entry of `carpeta` durable. False when the folder
// could not be synced.
bool SincronizarCarpeta(const std::filesystem::path& carpeta);

// The folder of `archivo` ("." for a bare name).
std::filesystem::path CarpetaDe(const std::filesystem::path& archivo);

}  // namespace vw
