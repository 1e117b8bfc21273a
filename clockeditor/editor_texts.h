#pragma once
// The text-table slots the clock configuration windows show, and the few
// messages of this program's own that the table has no slot for (in the
// three languages).
#include <string>
#include <string_view>

namespace vw::texto_config {

// Values and lists.
inline constexpr int SerieDesconocida = 1390;  // "_____"
inline constexpr int FormatoPorDefecto = 427;
inline constexpr int Velocidad9600 = 336;
inline constexpr int PuertoRed = 1033;         // "IP"
inline constexpr int PuertoCorreo = 2202;      // "CE" ("EM" in English)
inline constexpr int FormatoF1 = 314;
inline constexpr int Sage = 310;               // "SAGE=ASIST2.RAF"
inline constexpr int Cronos = 311;             // "CRONOS=ZEZIR.CRO"
inline constexpr int Minutos240 = 329;
inline constexpr int PuntoDoble = 340;         // ".."
inline constexpr int MarcaLegajo = 609;        // "LL"
inline constexpr int MarcaTarjeta = 1398;      // "TTT"
inline constexpr int Sus = 654;

// Questions and messages of the editor.
inline constexpr int Atencion = 106;
inline constexpr int AtencionSinAcento = 434;
inline constexpr int ConfiguracionModificada = 423;
inline constexpr int EliminarEquipo = 428;
inline constexpr int TituloEliminar = 429;
inline constexpr int SinEquipos = 1035;
inline constexpr int DeseaEliminarla = 1036;
inline constexpr int DeseaAgregar = 1037;
inline constexpr int TituloConfiguracion = 1044;
inline constexpr int AvisoPonerEnHora = 145;
inline constexpr int EncriptadoFijo = 300;
inline constexpr int FaltaDireccionIp = 1335;
inline constexpr int EjemploDireccionIp = 1336;
inline constexpr int FaltaSeparacion = 322;
inline constexpr int ExcedeCapacidad = 2061;
inline constexpr int FaltaSerie = 332;
inline constexpr int FaltaUbicacion = 333;
inline constexpr int PuertoErroneo = 334;
inline constexpr int FaltaRegistraciones = 355;
inline constexpr int ExcepcionesNoExiste = 341;
inline constexpr int EventosNoExiste = 344;
inline constexpr int NoExisteRecuerde = 342;
inline constexpr int FaltaFormato = 345;
inline constexpr int FaltaTarjeta = 347;
inline constexpr int FaltaDia = 349;
inline constexpr int FaltaHora = 351;
inline constexpr int FaltaMesMinutos = 353;
inline constexpr int TituloVentana = 425;

// Captions that depend on the record.
inline constexpr int EditarComandosModem = 148;
inline constexpr int InicializarModulo = 2204;
inline constexpr int UsuarioYClave = 2205;
inline constexpr int EtiquetaDireccionIp = 1337;
inline constexpr int EtiquetaTelefono = 1338;
inline constexpr int EtiquetaCorreo = 2203;

// File browse.
inline constexpr int FiltroEventosInicial = 303;
inline constexpr int TituloRegistraciones = 318;
inline constexpr int FiltroRegistraciones = 319;
inline constexpr int TituloExcepciones = 309;
inline constexpr int FiltroExcepciones = 308;
inline constexpr int TituloEventos = 305;
inline constexpr int FiltroEventos = 304;

// Help lines of the boxes.
inline constexpr int AyudaSerie = 326;
inline constexpr int AyudaUbicacion = 330;
inline constexpr int AyudaPuerto = 315;
inline constexpr int AyudaVelocidad = 331;
inline constexpr int AyudaTelefono = 327;
inline constexpr int AyudaDireccionIp = 1392;
inline constexpr int AyudaRegistraciones = 316;
inline constexpr int AyudaExcepciones = 306;
inline constexpr int AyudaEventos = 302;
inline constexpr int AyudaCacheo = 296;
inline constexpr int AyudaTmef = 328;
inline constexpr int AyudaFormato = 313;

// Messages of this program's own.
enum class Propio {
  TablaLlena,          // no room for another clock
  AccionSinLugar,      // a clock added here finds no room in the saved table for a quick action
  ArchivoCambiado,     // the clocks file changed under the editor: replace it?
  OtraCopiaComunica,   // another copy holds the session lock: not saved now
  CacheoInvalido,      // the percentage is not a whole number 0..100
  TmefInvalido,        // the minimum time is not a whole number 0..240
  CacheoSinComando,    // 100 % for a model without a command for it
  DemasiadosComandos,  // more than ten modem commands
  RegistroInvalido,    // another changed clock fails its validation ("%1" its serial)
  SinRelojes,          // the translation window without any clock
  TraduccionLlena,     // more pairs than the translation table holds
  FaltanDatos,         // "Faltan datos" (Ethernet module programmer)
  DireccionInvalida,   // an address that is not four numbers 0..255
  MacInvalida,         // a MAC byte that is not two hexadecimal digits
  PuertoInvalido,      // a port that is not a number 1..65535
  ProgramaNoArranca,   // an outside program could not be started ("%1" it, "%2" why)
  OpcionesIlegibles,   // a clock's options are no number the boxes show ("%1" the clock, "%2" them)
  LoGuardadoNoMudado,  // a moved clock's files that could not follow it to its new line ("%1" them)
  MudanzaNoAnotada,    // the moves of what is kept for moved clocks could not be noted in %1: no clocks file written
  MudanzaIlegible,     // the note %1 an earlier Aplicar left cannot be read: its moves may not have been made
  SesionGraba,         // this program's session runs: the clocks file is not written now
  // The saved table laid under the editor's copy ("%1" the clock):
  FusionConflicto,     // both changed a field: the editor's stays ("%2" the field, "%3" saved, "%4" typed)
  FusionDesaparecido,  // a clock changed here is gone from the file: kept, to be written as new
  FusionSinLugar,      // a clock of the file finds no room in the editor
  FusionSinGrabar,     // before Aplicar's notes: nothing was written
  // An answer given later to the question before a send now, which cannot
  // act on what it asked about ("%1" the clock, "%2" the file): the clock
  // is gone from the editor, the editor shows another one, or the editor
  // was closed.
  RespuestaSinReloj,
  RespuestaOtroReloj,
  RespuestaSinEditor,
};
std::string TextoPropio(Propio clave, int idioma);

// `texto` with `valor` in the place of the first `marca` ("%1", "%2"...).
void Reemplazar(std::string& texto, const char* marca, const std::string& valor);

// A clock as messages name it: its serial, and its location in brackets.
std::string NombreReloj(const std::string& serie, const std::string& ubicacion);

// A field of a clock as the merge's notes name it (field 1 to 12; `parte`
// 1 to 3 the options, type and layout of field 12).
std::string NombreDeCampo(int campo, int parte, int idioma);

}  // namespace vw::texto_config
