#pragma once
// The clock a window or an action works on, held as it read it. What tells
// it apart (the record index, the serial and the line of its saved record)
// keeps a record that came to hold another clock since (the clocks file was
// edited or read again, a session moved the current record on) from being
// taken for it; what it read of it (model, card digits, identification,
// whether it is reached through an Ethernet module, parameter block) is
// the form of every command built for it. What the connection identified
// last is the link's bookkeeping: by the time a command goes it may be
// another clock, and no command takes its form from it.
//
// Before a command goes, the line is made sure to be this clock's: a
// connection that holds another clock (another port or place, another
// network address, another clock identified since on a shared line, the
// other side of a module) connects and identifies this one first, and a
// clock that answers there as another is sent nothing.
#include <string>
#include <string_view>
#include <tuple>

#include "config/clock_identification.h"
#include "config/clock_tables.h"
#include "link/exchange.h"
#include "link/link_context.h"

namespace vw {

struct RelojEnMano {
  int indice = 0;  // 0: no clock
  std::string serie;  // field 1 of its saved record
  std::string linea;  // fields 2 to 4 of its saved record, as written
  // What was read of it.
  Modelo modelo = Modelo::Ninguno;
  int digitos = 0;          // card-number digits
  std::string ident;        // its identification answer (15 characters); "" not identified
  bool modulo = false;      // behind an Ethernet module (identified from the module's memory)
  std::string serieReloj;   // its own serial; behind a module, the one the module holds
  std::string bloque;       // its parameter block, hex, two digits per byte
};

// The same clock: the same record, serial and line (what was read of it
// aside).
bool MismoReloj(const RelojEnMano& a, const RelojEnMano& b);
// What tells a clock apart, to key what belongs to it.
std::tuple<int, std::string, std::string> ClaveReloj(const RelojEnMano& r);

// The clock saved record `indice` holds now, nothing read of it; no clock
// for an index out of the table or a free record.
RelojEnMano RelojDelRegistro(const EstadoConfiguracion& config, int indice);

// `reloj` is a clock and its record still holds it.
bool SigueEnSuRegistro(const EstadoConfiguracion& config, const RelojEnMano& reloj);

// The clock of record `indice` as the connection has just identified and
// read it: to be taken right after a connection or a parameter read of
// that record succeeded, never later.
RelojEnMano RelojLeido(const Enlace& e, int indice);

// Its own serial: the one its identification gave (behind a module the one
// the module holds, not the modules' common address), or its record's
// before it was identified. Its record of punches saved and its files are
// named by it.
std::string SerieDelReloj(const RelojEnMano& reloj);

// The connection holds `reloj`: it is the clock the connection identified
// last, and its line is still open to its place.
bool ConexionDe(Enlace& e, const RelojEnMano& reloj);

// Makes sure the line is `reloj`'s before a command built for it goes.
// Nothing is sent, and the result fails with MotivoFallo::LineaOcupada,
// while a session or another window's command holds the line (LineaLibre,
// link_support.h); with MotivoFallo::OtroReloj when its record holds
// another clock now or the clock that answers there is not the one read
// (another serial or model letters, or a module where there was none): as
// the connection identified it last, or once connected.
// When the connection holds another clock it connects and identifies this
// one (ConectarEquipo); when it holds this one nothing is sent.
ResultadoEnlace AsegurarReloj(Enlace& e, const RelojEnMano& reloj, const Cancelacion& cancelar);

// AsegurarReloj refused: the clock was sent nothing because the line is not
// its own (OtroReloj) or is held (LineaOcupada). A window says why, never
// that the clock did not answer.
bool NadaEnviado(const ResultadoEnlace& r);

// The request just made on clock record `indice`'s line failed for want of
// that line, now found dead (LineaViva): it could not be written, or
// (`puedeRepetirse`: a request that may go twice) the line closed under it
// (before its answer came: its wait ended on the closed line, or ended
// silent and the line is found closed now). The request never reached the
// device, or may go again: the line is made the clock's anew
// (AsegurarReloj) and the request sent once more.
bool LineaCaida(Enlace& e, int indice, const ResultadoEnlace& r, bool puedeRepetirse);

// A command built for `reloj`, on its line (AsegurarReloj first), with the
// attempts and wait of its line or of the call. A line found dead under it
// (LineaCaida) is connected and identified again and the command sent once
// more before its failure is said; not one the clock must not take twice
// (OpcionesIntercambio::reenviarTrasSilencio false), which fails.
ResultadoEnlace EnviarAlReloj(Enlace& e, const RelojEnMano& reloj, std::string_view comando,
                              const Cancelacion& cancelar);
ResultadoEnlace EnviarAlReloj(Enlace& e, const RelojEnMano& reloj, std::string_view comando,
                              const OpcionesIntercambio& opciones, const Cancelacion& cancelar);

}  // namespace vw
