#pragma once
// The slots of the text table the session reads, by name.
#include <array>

namespace vw::texto_sesion {

inline constexpr int CL = 113;                      // OperacionActual of a window loaded for its captions
inline constexpr int EquipoNecesitaAntes = 175;     // "El equipo "
inline constexpr int EquipoNecesitaDespues = 176;   // " necesita restaurarse..."
inline constexpr int ComandoTiempoMinimo = 346;     // "T"
inline constexpr int BuscandoDatos = 448;
inline constexpr int EquipoBloqueado = 450;
inline constexpr int ConectandoConReloj = 451;
inline constexpr int Inicializacion = 452;
inline constexpr int EnviarAProveedor = 458;        // "Enviar a su proveedor el archivo : "
inline constexpr int ErrorDeMemoria = 460;
inline constexpr int DumpOcasionadoPor = 461;
inline constexpr int RehabilitandoEquipo = 462;
inline constexpr int ComandoRehabilitar = 463;      // "b"
inline constexpr int ComandoInicializar = 466;      // "Z"
inline constexpr int FallaNwPunteros = 467;         // "01"
inline constexpr int ErrorDePunteros = 468;
inline constexpr int ErrorEnMensajes = 469;
inline constexpr int FallaNwParametros = 470;       // "03"
inline constexpr int ErrorEnParametros = 471;
// The memory writes that set the NW ring's pointers again.
inline constexpr std::array<int, 3> EscriturasPunterosNw = {472, 473, 474};
// The memory writes that put the NW clock's messages back.
inline constexpr std::array<int, 8> EscriturasMensajesNw = {475, 476, 478, 480, 482, 484, 486, 488};
inline constexpr int LeyendoRegistraciones = 522;
inline constexpr int FueraDeSecuencia = 525;        // "Fichadas fuera de secuencia"
inline constexpr int SeCortoLaTransmision = 538;
inline constexpr int ComandoNoContestado = 539;
inline constexpr int BorradoDe = 540;               // "Borrado de"
inline constexpr int Registraciones = 541;          // " registraciones"
inline constexpr int EnviandoCacheo = 559;
inline constexpr int Porciento = 560;               // "%"
inline constexpr int ProgramandoTiempoMinimo = 562;
inline constexpr int Minuto = 563;                  // " minuto"
inline constexpr int UnMinuto = 565;                // "001"
inline constexpr int Plural = 566;                  // "s"
inline constexpr int LeyendoEstado = 567;
inline constexpr int PuestaEnHora = 569;
inline constexpr int FormatoPorDefecto = 203;       // field 12 of a record that lost it
inline constexpr int ArchivoEmergencia = 1445;      // "EMG.TXT", after the serial

}  // namespace vw::texto_sesion
