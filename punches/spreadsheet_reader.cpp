/*
 * Loads an .xlsx file by following the links between its zip parts. The package relations lead to
 * the workbook part, the workbook lists its sheets by relation id, and the workbook's own
 * relations turn each id into a part name. Shared texts are loaded before any sheet, because cells
 * refer to them by index. Each sheet is then read in one forward pass that collects a cell's
 * pieces and stores it when the cell closes. The first failure abandons the whole workbook and
 * returns only the reason, never a partial book.
 */
#include "punches/spreadsheet_reader.h"

#include <unzip.h>

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/cp1252.h"
#include "punches/spreadsheet_xml.h"

namespace vw {

namespace {

// Parts of a zip, by name, ignoring case as the workbook format names them.
class ArchivoZip {
 public:
  // A file that cannot be opened as a zip leaves the handle null, so Abierto must be checked
  // before a part is looked up.
  explicit ArchivoZip(const std::filesystem::path& ruta) : zip_(unzOpen64(ruta.c_str())) {}
  ~ArchivoZip() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  // The destructor closes the handle, so a copy would close it twice.
  ArchivoZip(const ArchivoZip&) = delete;
  ArchivoZip& operator=(const ArchivoZip&) = delete;

  bool Abierto() const { return zip_ != nullptr; }
  // The 2 asks minizip to ignore case. A successful search also makes the part the current one,
  // which the calls in Leer depend on.
  bool Tiene(const std::string& nombre) { return unzLocateFile(zip_, nombre.c_str(), 2) == UNZ_OK; }

  // The part's bytes; nothing, with the reason, when it is missing or
  // cannot be taken out whole.
  std::optional<std::string> Leer(const std::string& nombre, std::string& motivo) {
    if (!Tiene(nombre)) {
      motivo = "falta la parte " + nombre;
      return std::nullopt;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      motivo = "no se pudo leer la parte " + nombre;
      return std::nullopt;
    }
    // The declared size is checked before it is used to reserve memory.
    if (info.uncompressed_size > kMaxParteLibro) {
      motivo = "la parte " + nombre + " es demasiado grande";
      return std::nullopt;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      motivo = "no se pudo abrir la parte " + nombre;
      return std::nullopt;
    }
    std::string datos;
    datos.reserve(static_cast<size_t>(info.uncompressed_size));
    std::vector<char> bloque(64 * 1024);
    for (;;) {
      const int n = unzReadCurrentFile(zip_, bloque.data(), static_cast<unsigned>(bloque.size()));
      if (n == 0) break;
      // The count of bytes really unpacked is checked too, because the size declared in the zip
      // may not match them. A negative count is a minizip error.
      if (n < 0 || datos.size() + static_cast<size_t>(n) > kMaxParteLibro) {
        unzCloseCurrentFile(zip_);
        // The literal is split after the last escape because "a" and "d" are hex digits and would
        // be read as part of it.
        motivo = "la parte " + nombre + " est\xE1 da\xF1" "ada";
        return std::nullopt;
      }
      datos.append(bloque.data(), static_cast<size_t>(n));
    }
    // Minizip compares the checksum when a fully read part is closed, so damaged content may show
    // up only here.
    if (unzCloseCurrentFile(zip_) != UNZ_OK) {
      motivo = "la parte " + nombre + " est\xE1 da\xF1" "ada";
      return std::nullopt;
    }
    return datos;
  }

 private:
  unzFile zip_;
};

struct Relacion {
  std::string id;
  std::string tipo;
  std::string destino;  // part name inside the zip
};

// "xl/worksheets/sheet1.xml" for the target "worksheets/sheet1.xml" of a
// relation of "xl/workbook.xml"; a target from "/" is from the zip's root.
std::string ResolverDestino(std::string_view origen, std::string_view destino) {
  std::string ruta;
  if (!destino.empty() && destino.front() == '/') {
    ruta = std::string(destino.substr(1));
  } else {
    const size_t barra = origen.rfind('/');
    ruta = (barra == std::string_view::npos ? std::string() : std::string(origen.substr(0, barra + 1))) +
           std::string(destino);
  }
  // Resolves "." and ".." segments, since zip names are matched as plain text:
  // "xl/../datos/./a.xml" becomes "datos/a.xml". A ".." at the root is dropped.
  std::vector<std::string> partes;
  size_t i = 0;
  while (i <= ruta.size()) {
    size_t fin = ruta.find('/', i);
    if (fin == std::string::npos) fin = ruta.size();
    const std::string parte = ruta.substr(i, fin - i);
    if (parte == "..") {
      if (!partes.empty()) partes.pop_back();
    } else if (!parte.empty() && parte != ".") {
      partes.push_back(parte);
    }
    i = fin + 1;
  }
  std::string s;
  for (const auto& p : partes) s += (s.empty() ? "" : "/") + p;
  return s;
}

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
std::string ParteRelaciones(std::string_view parte) {
  const size_t barra = parte.rfind('/');
  const std::string carpeta = barra == std::string_view::npos ? "" : std::string(parte.substr(0, barra + 1));
  const std::string nombre = std::string(barra == std::string_view::npos ? parte : parte.substr(barra + 1));
  return carpeta + "_rels/" + nombre + ".rels";
}

// Relation types are long URIs whose beginning differs between the strict and transitional forms
// of the format, so callers compare only the ending.
bool TerminaEn(std::string_view texto, std::string_view fin) { return texto.ends_with(fin); }

std::optional<std::vector<Relacion>> LeerRelaciones(std::string_view xml, std::string_view origen,
                                                    std::string& motivo) {
  std::vector<Relacion> v;
  LectorXml x(xml);
  for (;;) {
    const auto e = x.Siguiente();
    if (e == LectorXml::Evento::Fin) return v;
    if (e == LectorXml::Evento::Error) {
      motivo = "relaciones ilegibles: " + x.Motivo();
      return std::nullopt;
    }
    if (e == LectorXml::Evento::Apertura && x.Nombre() == "Relationship") {
      // An external target, such as a web link, is no part of the zip and must not be resolved as
      // one.
      if (x.Atributo("TargetMode").value_or("") == "External") continue;
      v.push_back({x.Atributo("Id").value_or(""), x.Atributo("Type").value_or(""),
                   ResolverDestino(origen, x.Atributo("Target").value_or(""))});
    }
  }
}

// Returns one text per "si" element, in file order. The position is the index cells use, so an
// empty text must keep its place.
std::optional<std::vector<std::string>> LeerCadenasCompartidas(std::string_view xml, std::string& motivo) {
  std::vector<std::string> cadenas;
  LectorXml x(xml);
  std::string actual;
  bool enCadena = false, enTexto = false;
  int fonetica = 0;  // inside <rPh>: a reading aid, not part of the text
  for (;;) {
    const auto e = x.Siguiente();
    if (e == LectorXml::Evento::Fin) return cadenas;
    if (e == LectorXml::Evento::Error) {
      motivo = "textos compartidos ilegibles: " + x.Motivo();
      return std::nullopt;
    }
    if (e == LectorXml::Evento::Apertura) {
      if (x.Nombre() == "si") {
        actual.clear();
        enCadena = true;
        fonetica = 0;
      } else if (x.Nombre() == "rPh") {
        ++fonetica;
      } else if (x.Nombre() == "t") {
        // A formatted text is split into several "t" runs, which are appended to the same string;
        // runs inside a phonetic guide are left out.
        enTexto = enCadena && fonetica == 0;
      }
    } else if (e == LectorXml::Evento::Cierre) {
      if (x.Nombre() == "t") {
        enTexto = false;
      } else if (x.Nombre() == "rPh") {
        --fonetica;
      } else if (x.Nombre() == "si" && enCadena) {
        cadenas.push_back(DecodificarEscapesOoxml(actual));
        enCadena = false;
      }
    } else if (e == LectorXml::Evento::Texto && enTexto) {
      actual += x.Texto();
    }
  }
}

// "B3" -> row 2, column 1 (0-based).
std::optional<std::pair<uint32_t, uint32_t>> LeerReferencia(std::string_view r) {
  size_t i = 0;
  uint32_t columna = 0;
  // Letters count in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28, returned as column 27,
  // with row 11. A fourth letter is left for the digit loop, which refuses it.
  while (i < r.size() && i < 3 && ((r[i] >= 'A' && r[i] <= 'Z') || (r[i] >= 'a' && r[i] <= 'z'))) {
    const char c = static_cast<char>(r[i] >= 'a' ? r[i] - 'a' + 'A' : r[i]);
    columna = columna * 26 + static_cast<uint32_t>(c - 'A' + 1);
    ++i;
  }
  // Both a column and a row are required. Seven digits are enough for the last row and cannot
  // overflow the 32-bit sum.
  if (i == 0 || i == r.size() || r.size() - i > 7) return std::nullopt;
  uint32_t fila = 0;
  for (; i < r.size(); ++i) {
    if (r[i] < '0' || r[i] > '9') return std::nullopt;
    fila = fila * 10 + static_cast<uint32_t>(r[i] - '0');
  }
  if (fila < 1 || fila > kMaxFilasHoja || columna > kMaxColumnasHoja) return std::nullopt;
  return std::pair{fila - 1, columna - 1};
}

// Turns a 1-based row number into a 0-based one; "0", signs, blanks and rows past the sheet limit
// give nothing.
std::optional<uint32_t> LeerNumeroFila(std::string_view r) {
  if (r.empty() || r.size() > 7) return std::nullopt;
  uint32_t fila = 0;
  for (const char c : r) {
    if (c < '0' || c > '9') return std::nullopt;
    fila = fila * 10 + static_cast<uint32_t>(c - '0');
  }
  if (fila < 1 || fila > kMaxFilasHoja) return std::nullopt;
  return fila - 1;
}

// One <c> being read.
struct CeldaEnLectura {
  uint32_t fila = 0, columna = 0;
  std::string tipo;
  std::string valor, formula, enLinea;
  // These tell an empty element from an absent one, which the text alone cannot show.
  bool tieneValor = false, tieneFormula = false;
};

// Reads one sheet as a small state machine: opening tags choose where text goes, text is appended
// there, and the closing tag of a cell stores it. It keeps references to the shared texts and the
// target sheet, so both must outlive it. After a failure the sheet may already hold some cells,
// and the caller has to discard it.
class LectorHoja {
 public:
  LectorHoja(std::string_view xml, const std::vector<std::string>& compartidas, HojaLibro& hoja)
      : x_(xml), compartidas_(compartidas), hoja_(hoja) {}

  bool Leer(std::string& motivo) {
    for (;;) {
      const auto e = x_.Siguiente();
      if (e == LectorXml::Evento::Fin) return true;
      if (e == LectorXml::Evento::Error) {
        motivo = "hoja ilegible: " + x_.Motivo();
        return false;
      }
      if (e == LectorXml::Evento::Apertura && !Abrir(motivo)) return false;
      if (e == LectorXml::Evento::Cierre && !Cerrar(motivo)) return false;
      if (e == LectorXml::Evento::Texto) Texto();
    }
  }

 private:
  bool Abrir(std::string& motivo) {
    const std::string_view n = x_.Nombre();
    if (n == "sheetData") {
      enDatos_ = true;
    } else if (!enDatos_) {
      // Everything outside the cell data, such as column widths, is ignored.
      return true;
    } else if (n == "row") {
      const auto r = x_.Atributo("r");
      if (r) {
        const auto f = LeerNumeroFila(*r);
        if (!f) return Mal(motivo, "fila mal numerada " + *r);
        fila_ = *f;
      } else {
        // The row number is optional: a row without one follows the previous row, or is the first.
        fila_ = hayFila_ ? fila_ + 1 : 0;
      }
      // Catches rows numbered by counting, as a written number has already been checked against
      // the limit.
      if (fila_ >= kMaxFilasHoja) return Mal(motivo, "demasiadas filas");
      hayFila_ = true;
      // The next cell without a reference starts again at column A.
      hayColumna_ = false;
    } else if (n == "c") {
      celda_ = CeldaEnLectura{};
      enCelda_ = true;
      const auto r = x_.Atributo("r");
      if (r) {
        const auto ref = LeerReferencia(*r);
        if (!ref) return Mal(motivo, "celda mal nombrada " + *r);
        celda_.fila = ref->first;
        celda_.columna = ref->second;
        // The cell's own reference wins over the row element, and later cells without one continue
        // on that row.
        fila_ = ref->first;
        hayFila_ = true;
      } else {
        celda_.fila = fila_;
        // After C5, a cell without a reference is D5.
        celda_.columna = hayColumna_ ? columna_ + 1 : 0;
        if (celda_.columna >= kMaxColumnasHoja) return Mal(motivo, "demasiadas columnas");
      }
      columna_ = celda_.columna;
      hayColumna_ = true;
      // The format defines a cell without a type as a number.
      celda_.tipo = x_.Atributo("t").value_or("n");
    } else if (enCelda_) {
      if (n == "v") {
        // Points into the cell being built, so text arriving next lands in the right field until
        // the closing tag clears the pointer.
        destino_ = &celda_.valor;
        celda_.tieneValor = true;
      } else if (n == "f") {
        destino_ = &celda_.formula;
        celda_.tieneFormula = true;
      } else if (n == "rPh") {
        ++fonetica_;
      } else if (n == "t" && fonetica_ == 0) {
        destino_ = &celda_.enLinea;
      }
    }
    return true;
  }

  bool Cerrar(std::string& motivo) {
    const std::string_view n = x_.Nombre();
    if (n == "sheetData") {
      enDatos_ = false;
    } else if (enCelda_ && (n == "v" || n == "f" || n == "t")) {
      destino_ = nullptr;
    } else if (enCelda_ && n == "rPh") {
      --fonetica_;
    } else if (enCelda_ && n == "c") {
      enCelda_ = false;
      destino_ = nullptr;
      fonetica_ = 0;
      return Guardar(motivo);
    }
    return true;
  }

  void Texto() {
    // Appends rather than assigns, so the formatted runs of an inline text join into one.
    if (destino_ != nullptr) *destino_ += x_.Texto();
  }

  // Turns the collected pieces into a stored cell according to its type. Returning true without
  // storing means the cell held nothing worth keeping; false means the sheet is unreadable.
  bool Guardar(std::string& motivo) {
    CeldaLibro c;
    c.fila = celda_.fila;
    c.columna = celda_.columna;
    c.formula = celda_.formula;
    const std::string& t = celda_.tipo;
    if (t == "s") {
      if (!celda_.tieneValor) return true;
      size_t indice = 0;
      const std::string& v = celda_.valor;
      // Nine digits at most keep the conversion below from throwing or overflowing.
      if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
        return Mal(motivo, "texto compartido mal indicado");
      indice = std::stoul(v);
      // Also refuses every index when the workbook has no shared texts, since the list is then
      // empty.
      if (indice >= compartidas_.size()) return Mal(motivo, "texto compartido inexistente");
      c.valor = compartidas_[indice];
    } else if (t == "inlineStr") {
      c.valor = DecodificarEscapesOoxml(celda_.enLinea);
    } else if (t == "str" || t == "d") {
      // A "d" cell holds an ISO date, which is kept as text and not converted to a serial number.
      c.valor = DecodificarEscapesOoxml(celda_.valor);
    } else if (t == "b") {
      c.tipo = TipoCelda::Logico;
      c.valor = celda_.valor == "1" || celda_.valor == "true" ? "1" : "0";
      // A logical cell with a formula but no kept result is still stored, as "0".
      if (!celda_.tieneValor && !celda_.tieneFormula) return true;
    } else if (t == "e") {
      c.tipo = TipoCelda::Error;
      c.valor = celda_.valor;
    } else {
      c.tipo = TipoCelda::Numero;
      c.valor = celda_.valor;
      // A cell with only a format holds no value.
      if (c.valor.empty() && c.formula.empty()) return true;
      // Only a formula without a kept result gets here, and it is given the value 0.
      if (c.valor.empty()) c.valor = "0";
    }
    hoja_.celdas.push_back(std::move(c));
    return true;
  }

  static bool Mal(std::string& motivo, std::string texto) {
    motivo = "hoja ilegible: " + std::move(texto);
    return false;
  }

  LectorXml x_;
  const std::vector<std::string>& compartidas_;
  HojaLibro& hoja_;
  // The two "hay" flags tell "none seen yet" from row or column 0, which is a valid position.
  bool enDatos_ = false, enCelda_ = false, hayFila_ = false, hayColumna_ = false;
  uint32_t fila_ = 0, columna_ = 0;
  // Depth of open phonetic guides; inline text counts only while this is 0.
  int fonetica_ = 0;
  CeldaEnLectura celda_;
  // Null while the text being read belongs to no field of the cell.
  std::string* destino_ = nullptr;
};

// A sheet as the workbook lists it; the relation id, not the position in the list, leads to its
// part.
struct HojaDeclarada {
  std::string nombre;
  std::string relacion;
};

std::optional<std::vector<HojaDeclarada>> LeerHojasDeclaradas(std::string_view xml, std::string& motivo) {
  std::vector<HojaDeclarada> v;
  LectorXml x(xml);
  for (;;) {
    const auto e = x.Siguiente();
    if (e == LectorXml::Evento::Fin) return v;
    if (e == LectorXml::Evento::Error) {
      motivo = "lista de hojas ilegible: " + x.Motivo();
      return std::nullopt;
    }
    if (e == LectorXml::Evento::Apertura && x.Nombre() == "sheet")
      v.push_back({x.Atributo("name").value_or(""), x.Atributo("id").value_or("")});
  }
}

const Relacion* BuscarRelacion(const std::vector<Relacion>& v, std::string_view id) {
  for (const auto& r : v)
    if (r.id == id) return &r;
  return nullptr;
}

const Relacion* BuscarTipo(const std::vector<Relacion>& v, std::string_view fin) {
  for (const auto& r : v)
    if (TerminaEn(r.tipo, fin)) return &r;
  return nullptr;
}

// The result keeps ok at its default of false, and the book stays empty.
LecturaLibro Fallo(std::string motivo) {
  LecturaLibro l;
  l.resultado.motivo = std::move(motivo);
  return l;
}

}  // namespace

LecturaLibro LeerLibro(const std::filesystem::path& archivo) {
  std::error_code ec;
  // The overload with an error code reports a path that cannot be examined as missing instead of
  // throwing.
  if (!std::filesystem::is_regular_file(archivo, ec)) return Fallo("el libro no existe");
  ArchivoZip zip(archivo);
  if (!zip.Abierto()) return Fallo("no es un libro .xlsx");

  std::string motivo;
  // The workbook part, as the package's own relations name it.
  std::string parteLibro = "xl/workbook.xml";
  // Without package relations, or without an entry for the main document, the usual part name
  // stands.
  if (zip.Tiene("_rels/.rels")) {
    const auto xml = zip.Leer("_rels/.rels", motivo);
    if (!xml) return Fallo(motivo);
    const auto rel = LeerRelaciones(*xml, "", motivo);
    if (!rel) return Fallo(motivo);
    if (const auto* r = BuscarTipo(*rel, "/officeDocument")) parteLibro = r->destino;
  }
  // Tested apart from reading so that some other kind of zip is reported as not being a workbook,
  // not as one with a missing part.
  if (!zip.Tiene(parteLibro)) return Fallo("no es un libro .xlsx");
  const auto xmlLibro = zip.Leer(parteLibro, motivo);
  if (!xmlLibro) return Fallo(motivo);
  const auto declaradas = LeerHojasDeclaradas(*xmlLibro, motivo);
  if (!declaradas) return Fallo(motivo);

  std::vector<Relacion> relaciones;
  const std::string parteRelaciones = ParteRelaciones(parteLibro);
  // A missing relations part is no failure yet, but the first declared sheet will then find no
  // relation and fail.
  if (zip.Tiene(parteRelaciones)) {
    const auto xml = zip.Leer(parteRelaciones, motivo);
    if (!xml) return Fallo(motivo);
    auto rel = LeerRelaciones(*xml, parteLibro, motivo);
    if (!rel) return Fallo(motivo);
    relaciones = std::move(*rel);
  }

  std::vector<std::string> compartidas;
  // A workbook without shared texts may lack this part.
  if (const auto* r = BuscarTipo(relaciones, "/sharedStrings"); r && zip.Tiene(r->destino)) {
    const auto xml = zip.Leer(r->destino, motivo);
    if (!xml) return Fallo(motivo);
    auto c = LeerCadenasCompartidas(*xml, motivo);
    if (!c) return Fallo(motivo);
    compartidas = std::move(*c);
  }

  LecturaLibro lectura;
  for (const auto& d : *declaradas) {
    // Converted for the messages only, which are Windows-1252; the sheet keeps its name in UTF-8.
    const std::string nombre = Win1252DeUtf8(d.nombre);
    const Relacion* r = BuscarRelacion(relaciones, d.relacion);
    if (r == nullptr) return Fallo("la hoja " + nombre + " no tiene contenido");
    // Chart and dialog sheets appear in the same list with another relation type, and one of them
    // fails the whole workbook.
    if (!TerminaEn(r->tipo, "/worksheet"))
      return Fallo("la hoja " + nombre + " no es una hoja de celdas");
    const auto xml = zip.Leer(r->destino, motivo);
    if (!xml) return Fallo(motivo);
    HojaLibro hoja;
    hoja.nombre = d.nombre;
    LectorHoja lector(*xml, compartidas, hoja);
    if (!lector.Leer(motivo)) return Fallo(nombre + ": " + motivo);
    lectura.libro.hojas.push_back(std::move(hoja));
  }
  if (lectura.libro.hojas.empty()) return Fallo("el libro no tiene hojas");
  // Set only after every sheet has been read, so ok means the book is complete.
  lectura.resultado.ok = true;
  return lectura;
}

}  // namespace vw
