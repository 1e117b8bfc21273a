#pragma once
// The slots of the text table the fingerprint windows read, by name.
namespace vw::texto_huella {

inline constexpr int SinConexion = 2062;        // "No se pudo conectar con el equipo"
inline constexpr int SinIdentificacion = 2063;  // "El equipo no respondió a la identificación"
inline constexpr int SinRelevo = 2064;          // "El equipo no pasó su línea al sensor " (and its number)
inline constexpr int RelevoSigue = 2065;        // "El equipo no dejó de pasar su línea al sensor"
inline constexpr int NadaSeleccionado = 2066;   // "No se seleccionó ninguna persona: ..."
inline constexpr int DiscoVacio = 2067;         // "No hay personas en el disco: ..."
inline constexpr int EnvioDetenido = 2068;      // "Envío detenido por el operador"
inline constexpr int NoSeEnviaron = 2069;       // ": no se enviaron las personas " (and the list)
inline constexpr int ListaIlegible = 2070;      // "El módulo de huella respondió con una lista de huellas ilegible"
inline constexpr int FijadasDespues = 2071;     // "Una confirmación posterior fijó en el sensor, ..." (and the list)
inline constexpr int LineaRepitio = 2072;       // "La línea repitió respuestas del sensor: ..."
inline constexpr int SinRespuestaEnEnvio = 2073;  // ": no contestó a todo lo pedido en el envío de las personas " (and the list)
inline constexpr int EnterasDespues = 2074;     // "Una confirmación posterior fijó en el sensor, completo, ..." (and the list)

}  // namespace vw::texto_huella
