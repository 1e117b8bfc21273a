#pragma once
// Card-list files (.sus, .hab, .shu): one card per line, or table headers
// "Tn" followed by their cards, in one of four layouts. A file is read here
// into typed lines, the one reading every editor and every send of a list
// starts from (card_list_send.h sends them); each editor takes its own
// layout from those lines and writes it here. A list is rewritten whole
// through a temporary file, so a session never reads a half-written list,
// and every save gives the file a new modification time ("send only when
// changed" goes by it).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/card_table.h"
#include "lists/list_line.h"

namespace vw {

// The kind of list an editor is opened for, told by OperacionActual.
enum class TipoLista { Suspendidos, Habilitados, SinHuella };

struct RasgosTipoLista {
  TipoLista tipo;
  std::string_view operacion;  // OperacionActual
  int filtro;                  // text slot of the dialogs' filter
  int titulo;                  // text slot of the window title
};
const RasgosTipoLista& RasgosLista(TipoLista tipo);
// The kind for an OperacionActual ("ABMSUS", "ABMHAB", "ABMSHU"); any other
// value is an enabled list.
TipoLista TipoDeOperacion(std::string_view operacion);

enum class DisenoLista { TablaUnica, Legajos, CuatroTablas, OchoTablas };
// Digits of a card line in the layout: 12, 8, 10 and 10.
int AnchoDiseno(DisenoLista diseno);

// A header line: its first character the capital "T".
bool EsEncabezadoTabla(std::string_view linea);

// One line of a card list as every reader takes it: a table header (the
// capital "T" and the table's number) or a card, and whether it can go to
// a clock as it stands.
struct LineaLista {
  bool encabezado = false;
  uint64_t tabla = 0;       // a header's table: the card value of what follows the "T"
  std::string cabecera;     // a header as written ("T2", "T02"): a clock takes it so
  uint64_t tarjeta = 0;  // a card's value (card_value.h); 0 without digits, and for a header
  bool completa = true;  // `tarjeta` is the whole number the line writes, not its last digits
  // To a clock a header is "T" and its table's number, and a card decimal
  // digits, blanks around them dropped (a blank line is the card 0).
  DefectoLinea defecto = DefectoLinea::Ninguno;
  int64_t largo = 0;  // bytes of the line, without its line end
};
LineaLista LeerLineaLista(std::string_view linea);
DefectoLinea DefectoLineaLista(std::string_view linea);

// A list file as read: its lines in file order and its length in bytes.
using ArchivoLista = ArchivoLineas<LineaLista>;
// The same lines held in memory (the bytes counted with CR LF ends).
ArchivoLista ListaDeLineas(const std::vector<std::string>& lineas);

// The single-table reader: the cards of the lines before the first header
// (a line without digits is the card 0). `conTablas` when it stopped at a
// header: the file belongs to the four-table editor, which reads it anew.
struct LecturaTablaUnica {
  TablaTarjetas tabla{12};
  bool conTablas = false;
  bool llena = false;  // cards past the table's capacity were left out
};
LecturaTablaUnica LeerTablaUnica(const ArchivoLista& archivo);
std::vector<std::string> LineasTablaUnica(const TablaTarjetas& tabla);

// The four-table (T0 to T3) and eight-table (T1 to T8) lists. Cards under a
// table the window does not have (a header above T3 in the four-table
// window; before T1, under T0 or above T8 in the eight-table one) are kept
// as read and written back after the window's own tables, so that opening
// and saving a list never loses a card.
struct TablaAjena {
  int64_t numero = 0;
  std::vector<uint64_t> tarjetas;
};
struct ListaMultiple {
  explicit ListaMultiple(DisenoLista diseno);
  DisenoLista diseno;
  int primera;  // number of the first table: 0 or 1
  std::vector<TablaTarjetas> tablas;
  std::vector<TablaAjena> ajenas;
  bool llena = false;  // cards past a table's capacity were left out

  TablaTarjetas& Tabla(int numero) { return tablas[static_cast<size_t>(numero - primera)]; }
  int Ultima() const { return primera + static_cast<int>(tablas.size()) - 1; }
  bool Vacia() const;
  // The lowest-numbered table with cards; none when every table is empty.
  std::optional<int> PrimeraConTarjetas() const;
};
ListaMultiple LeerListaMultiple(const ArchivoLista& archivo, DisenoLista diseno);
std::vector<std::string> LineasListaMultiple(const ListaMultiple& lista);

// The employee-linked layout: the cards of the marked employees, in the
// order given, 8 digits each.
std::vector<std::string> LineasListaLegajos(const std::vector<uint64_t>& tarjetasMarcadas);

// The list file; nothing when it does not exist or cannot be read.
std::optional<ArchivoLista> LeerArchivoLista(const std::filesystem::path& archivo);
// Rewrites the list file whole (atomically); an empty list gives a file of
// length 0. False when it could not be written: the old file stays.
bool GrabarArchivoLista(const std::filesystem::path& archivo, const std::vector<std::string>& lineas);
// Deletes the list file when it exists.
void BorrarArchivoLista(const std::filesystem::path& archivo);

// One employee line as the employee-linked editor reads it: the card value
// of columns 1 to 10, the name of columns 11 to 40 trimmed.
struct LegajoLista {
  uint64_t tarjeta = 0;
  std::string nombre;
};
// Every line of the companies' employee files in the folder: every
// "emples??.dat" when one exists, otherwise every "emples??.txt" (any case),
// in name order, each read as the master data reads it (core/legajo.h,
// UTF-8 included); a blank line gives card 0 and no name.
std::vector<LegajoLista> LeerLegajosLista(const std::filesystem::path& carpeta);
bool HayArchivosLegajos(const std::filesystem::path& carpeta);

}  // namespace vw
