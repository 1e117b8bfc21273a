/*
 * Builds a workbook in three stages: the library writes it to a temporary file in the target's
 * folder, the finished bytes are read back, and those bytes replace the target. Each cell goes
 * through one function that picks the library call from its type and formula. The first failure
 * ends the work with a reason, and the temporary file is removed on the way out, success or not.
 */
#include "punches/spreadsheet_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// A file of our own beside the target, removed when the write ends.
class ArchivoAparte {
 public:
  explicit ArchivoAparte(const std::filesystem::path& destino) {
    const auto carpeta = destino.has_parent_path() ? destino.parent_path() : std::filesystem::path(".");
    std::string plantilla = (carpeta / ".vwlibro-XXXXXX").string();
    // mkstemp fills in the X's in place and creates the file, so it needs a writable buffer. On
    // failure ruta_ stays empty, which is what Creado and the destructor test.
    const int fd = ::mkstemp(plantilla.data());
    if (fd >= 0) {
      ::close(fd);
      ruta_ = plantilla;
    }
  }
  ~ArchivoAparte() {
    if (ruta_.empty()) return;
    // With an error code remove does not throw, as a destructor must not.
    std::error_code ec;
    std::filesystem::remove(ruta_, ec);
  }
  ArchivoAparte(const ArchivoAparte&) = delete;
  ArchivoAparte& operator=(const ArchivoAparte&) = delete;

  bool Creado() const { return !ruta_.empty(); }
  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

lxw_error EscribirCelda(lxw_worksheet* hoja, const CeldaLibro& c) {
  const auto fila = static_cast<lxw_row_t>(c.fila);
  const auto col = static_cast<lxw_col_t>(c.columna);
  const double numero = c.tipo == TipoCelda::Numero ? std::strtod(c.valor.c_str(), nullptr) : 0.0;
  if (!c.formula.empty()) {
    switch (c.tipo) {
      case TipoCelda::Numero: return worksheet_write_formula_num(hoja, fila, col, c.formula.c_str(), nullptr, numero);
      case TipoCelda::Texto:
        return worksheet_write_formula_str(hoja, fila, col, c.formula.c_str(), nullptr, c.valor.c_str());
      default: return worksheet_write_formula(hoja, fila, col, c.formula.c_str(), nullptr);
    }
  }
  switch (c.tipo) {
    case TipoCelda::Numero: return worksheet_write_number(hoja, fila, col, numero, nullptr);
    case TipoCelda::Logico: return worksheet_write_boolean(hoja, fila, col, c.valor == "1", nullptr);
    case TipoCelda::Texto:
    case TipoCelda::Error: break;
  }
  // Texts and errors without a formula both end here, so an error such as "#N/A" is stored as
  // text.
  return worksheet_write_string(hoja, fila, col, c.valor.c_str(), nullptr);
}

ResultadoLibro Fallo(std::string motivo) {
  ResultadoLibro r;
  r.motivo = std::move(motivo);
  return r;
}

std::string Celda(const CeldaLibro& c) {
  std::string col;
  // There is no zero digit in column letters, hence the n - 1 at each step. Column 27 starts with
  // n = 28: 27 % 26 gives "B", then n = 1 gives "A", so "AB".
  for (uint32_t n = c.columna + 1; n > 0; n = (n - 1) / 26)
    col.insert(col.begin(), static_cast<char>('A' + (n - 1) % 26));
  return col + std::to_string(c.fila + 1);
}

}  // namespace

ResultadoLibro EscribirLibro(const LibroCalculo& libro, const std::filesystem::path& destino) {
  ArchivoAparte aparte(destino);
  if (!aparte.Creado()) return Fallo("no se pudo crear un archivo junto a " + destino.string());

  lxw_workbook* wb = workbook_new(aparte.Ruta().c_str());
  if (wb == nullptr) return Fallo("no se pudo preparar el libro");
  for (const auto& h : libro.hojas) {
    // With a null name the library makes up one of its own.
    lxw_worksheet* hoja = workbook_add_worksheet(wb, h.nombre.empty() ? nullptr : h.nombre.c_str());
    if (hoja == nullptr) {
      // workbook_close also frees the workbook, so each exit after workbook_new must pass through
      // it once.
      workbook_close(wb);
      return Fallo("nombre de hoja no aceptado: " + Win1252DeUtf8(h.nombre));
    }
    for (const auto& c : h.celdas) {
      // Must come before EscribirCelda, which narrows the column to 16 bits: 65536 would become 0.
      if (c.fila >= kMaxFilasHoja || c.columna >= kMaxColumnasHoja) {
        workbook_close(wb);
        return Fallo("la hoja " + Win1252DeUtf8(h.nombre) + " est\xE1 llena");
      }
      const lxw_error e = EscribirCelda(hoja, c);
      if (e != LXW_NO_ERROR) {
        workbook_close(wb);
        return Fallo("celda " + Celda(c) + " no aceptada: " + lxw_strerror(e));
      }
    }
  }
  // The library assembles the .xlsx at the close, so a full disk shows here, and reading the file
  // back has to wait for it.
  const lxw_error cierre = workbook_close(wb);
  if (cierre != LXW_NO_ERROR) return Fallo(std::string("no se pudo escribir el libro: ") + lxw_strerror(cierre));

  const auto bytes = LeerArchivo(aparte.Ruta());
  if (!bytes) return Fallo("no se pudo leer el libro escrito");
  if (!ReemplazarArchivo(destino, *bytes)) return Fallo("no se pudo guardar " + destino.string());
  ResultadoLibro r;
  r.ok = true;
  return r;
}

}  // namespace vw
