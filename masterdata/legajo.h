#pragma once
// One employee of a company and its line in the company's employee file:
// 60 characters, card right-aligned in 10, name in 30, employee number
// right-aligned in 10, schedule code in 10. Other programs read these files
// by position, so the layout is fixed.
//
// The employee files are read by the master data (one company's file), by
// the employee-linked card list and by the present-now list (every
// company's): all three read them here, so a file reads the same in each.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

struct Legajo {
  std::string Nombre;        // upper case when typed in the editor
  std::string NumeroLegajo;  // the employee number ("Legajo")
  std::string Tarjeta;       // card number as typed
  std::string Horario;       // code of a work schedule, or empty

  // A row without a name is a blank row: shown, never written.
  bool Vacio() const { return Nombre.empty(); }
  bool operator==(const Legajo&) const = default;
};

inline constexpr int kLargoLineaLegajo = 60;

// The file line of an employee; every field trimmed, then padded or cut to
// its width (card and number keep their last 10 characters, name its first
// 30, schedule its first 10).
std::string LineaLegajo(const Legajo& legajo);

// An employee from a file line: each field's columns with blanks removed; a
// short line gives empty fields for the columns it does not reach.
Legajo LeerLineaLegajo(std::string_view linea);

// Every line of an employee file as an employee, blank lines included, in
// file order. A person may have saved the file in UTF-8, with or without a
// byte-order mark (the manual allows it): the text is taken into the
// system's encoding first, so that the columns count the same characters
// as in a file the program wrote. Nothing when the file is missing or
// cannot be read.
std::optional<std::vector<Legajo>> LeerLegajos(const std::filesystem::path& archivo);

// Two cards are the same card when their numeric values are equal: the
// number formed by the leading digits, 0 when there are none. The key is
// those digits without leading zeros ("0" for none), so it holds cards of
// any length exactly.
std::string ClaveTarjeta(std::string_view tarjeta);

}  // namespace vw
