/*
 * Keeps the editor's own messages and the names of a clock's fields in three languages, and turns
 * them into strings ready to show. The language number picks a column, the same way for both
 * tables; a message is then found by its key, a field name by its position. Both lookups hand back
 * a new string, so a caller can fill in the markers of a message without touching the tables. The
 * usual order is to fetch the text, replace each marker, and then append whatever follows, as the
 * check of the other clocks does with its heading. The tables are constant and nothing else is
 * shared.
 */
#include "clockeditor/editor_texts.h"

#include <array>

#include "core/texts/tabla_textos.h"

namespace vw::texto_config {
namespace {

// One message in all its languages. It holds only a key and pointers to string literals, which
// live as long as the program, so the table can be built at compile time and no row owns or frees
// anything.
struct FilaPropia {
  // The key is what ties a row to its message: rows are matched on it and not on their position,
  // so they may be reordered or inserted anywhere.
  Propio clave;
  // The order of the three must agree with the numbers Columna returns. Each row has to give all
  // of them: an entry left out would compile as a null pointer, and building a std::string from
  // that is undefined behaviour. A text still to be translated therefore needs some string in its
  // place, even an empty one.
  std::array<const char*, 3> textos;  // Spanish, Portuguese, English (Windows-1252)
};

// A literal is cut in two where an accented letter comes before a character that is also a
// hexadecimal digit. In "todav\xED" "a" the cut ends the escape at ED; written in one piece, the
// escape would take the "a" as well and no longer fit a char. Markers such as %1 and %2 must mean
// the same value in all three languages of a row, but may stand in any order, since they are found
// by their text. Limits such as 500 or 10000 are written out in the sentences, so changing a limit
// means editing every language here too.
constexpr FilaPropia kPropios[] = {
    {Propio::TablaLlena,
     {"No se pueden agregar m\xE1s relojes: la configuraci\xF3n admite 500.",
      "N\xE3o \xE9 poss\xEDvel adicionar mais rel\xF3gios: a configura\xE7\xE3o admite 500.",
      "No more clocks can be added: the configuration holds 500."}},
    {Propio::AccionSinLugar,
     {"Este reloj todav\xED" "a no est\xE1 guardado y la configuraci\xF3n guardada ya tiene 500 relojes "
      "(los eliminados aqu\xED siguen en ella hasta aplicar): aplique los cambios antes de comunicarse con \xE9l.",
      "Este rel\xF3gio ainda n\xE3o est\xE1 gravado e a configura\xE7\xE3o gravada j\xE1 tem 500 rel\xF3gios "
      "(os eliminados aqui continuam nela at\xE9 aplicar): aplique as altera\xE7\xF5" "es antes de se comunicar com ele.",
      "This clock is not saved yet and the saved configuration already holds 500 clocks (those deleted "
      "here stay in it until applied): apply the changes before talking to it."}},
    {Propio::ArchivoCambiado,
     {"El archivo de relojes cambi\xF3 mientras se editaba (otra copia de VornWin u otro programa lo "
      "grab\xF3). \xBF" "Desea reemplazarlo con lo que muestra esta ventana? Con No no se graba nada.",
      "O arquivo de rel\xF3gios mudou enquanto era editado (outra c\xF3pia do VornWin ou outro programa o "
      "gravou). Deseja substitu\xED-lo pelo que mostra esta janela? Com N\xE3o nada \xE9 gravado.",
      "The clocks file changed while it was being edited (another copy of VornWin or another program "
      "wrote it). Replace it with what this window shows? No writes nothing."}},
    {Propio::OtraCopiaComunica,
     {"Otra copia de VornWin est\xE1 comunic\xE1ndose con los relojes de esta carpeta. El archivo de "
      "relojes no se graba ahora; vuelva a intentarlo cuando termine.",
      "Outra c\xF3pia do VornWin est\xE1 se comunicando com os rel\xF3gios desta pasta. O arquivo de "
      "rel\xF3gios n\xE3o \xE9 gravado agora; tente de novo quando terminar.",
      "Another copy of VornWin is communicating with the clocks of this folder. The clocks file is "
      "not written now; try again when it ends."}},
    {Propio::SesionGraba,
     {"Hay una sesi\xF3n de comunicaciones en curso. El archivo de relojes no se graba ahora: los cambios "
      "siguen en esta ventana; vuelva a aplicarlos cuando termine.",
      "H\xE1 uma sess\xE3o de comunica\xE7\xF5" "es em curso. O arquivo de rel\xF3gios n\xE3o \xE9 gravado agora: "
      "as mudan\xE7" "as continuam nesta janela; aplique-as de novo quando terminar.",
      "A communication session is running. The clocks file is not written now: the changes stay in "
      "this window; apply them again when it ends."}},
    {Propio::CacheoInvalido,
     {"El porcentaje de cacheo debe ser un n\xFAmero entero de 0 a 100.",
      "A porcentagem de revista deve ser um n\xFAmero inteiro de 0 a 100.",
      "The search percentage must be a whole number from 0 to 100."}},
    {Propio::TmefInvalido,
     {"El tiempo m\xEDnimo entre fichadas debe ser un n\xFAmero entero de 0 a 240 minutos.",
      "O tempo m\xEDnimo entre marca\xE7\xF5" "es deve ser um n\xFAmero inteiro de 0 a 240 minutos.",
      "The minimum time between punches must be a whole number from 0 to 240 minutes."}},
    {Propio::CacheoSinComando,
     {"Este modelo de reloj no admite un cacheo del 100%. Env\xED" "e 99 o menos.",
      "Este modelo de rel\xF3gio n\xE3o admite uma revista de 100%. Envie 99 ou menos.",
      "This clock model takes no search of 100%. Send 99 or less."}},
    {Propio::DemasiadosComandos,
     {"Se admiten hasta 10 comandos al m\xF3" "dem. No se guard\xF3 nada.",
      "S\xE3o admitidos at\xE9 10 comandos ao modem. Nada foi gravado.",
      "At most 10 modem commands are kept. Nothing was stored."}},
    {Propio::RegistroInvalido,
     {"El reloj %1 tiene datos que no pueden grabarse:",
      "O rel\xF3gio %1 tem dados que n\xE3o podem ser gravados:",
      "Clock %1 holds data that cannot be written:"}},
    {Propio::SinRelojes,
     {"No hay relojes configurados: no hay c\xF3" "digos que cambiar.",
      "N\xE3o h\xE1 rel\xF3gios configurados: n\xE3o h\xE1 c\xF3" "digos para mudar.",
      "No clocks are configured: there are no codes to change."}},
    {Propio::TraduccionLlena,
     {"La tabla de cambio de c\xF3" "digos admite 10000 pares; los dem\xE1s cambios no se guardaron.",
      "A tabela de mudan\xE7" "a de c\xF3" "digos admite 10000 pares; as demais mudan\xE7" "as n\xE3o foram gravadas.",
      "The code translation table holds 10000 pairs; the other changes were not kept."}},
    {Propio::FaltanDatos, {"Faltan datos", "Faltam dados", "Data missing"}},
    {Propio::DireccionInvalida,
     {"La direcci\xF3n %1 no es v\xE1lida: deben ser cuatro n\xFAmeros de 0 a 255.",
      "O endere\xE7o %1 n\xE3o \xE9 v\xE1lido: devem ser quatro n\xFAmeros de 0 a 255.",
      "Address %1 is not valid: it must be four numbers from 0 to 255."}},
    {Propio::MacInvalida,
     {"La direcci\xF3n MAC debe tener seis pares de d\xEDgitos hexadecimales (0-9, A-F).",
      "O endere\xE7o MAC deve ter seis pares de d\xEDgitos hexadecimais (0-9, A-F).",
      "The MAC address must be six pairs of hexadecimal digits (0-9, A-F)."}},
    {Propio::PuertoInvalido,
     {"El puerto %1 no es v\xE1lido: debe ser un n\xFAmero de 1 a 65535.",
      "A porta %1 n\xE3o \xE9 v\xE1lida: deve ser um n\xFAmero de 1 a 65535.",
      "Port %1 is not valid: it must be a number from 1 to 65535."}},
    {Propio::ProgramaNoArranca,
     {"No se pudo ejecutar %1: %2",
      "N\xE3o foi poss\xEDvel executar %1: %2",
      "Could not run %1: %2"}},
    {Propio::OpcionesIlegibles,
     {"Las opciones del reloj %1 (\"%2\") no son un n\xFAmero entero de 0 a 524287: este editor no las "
      "cambia, y las comunicaciones no leen sus fichadas hasta que se corrijan en el archivo de relojes.",
      "As op\xE7\xF5" "es do rel\xF3gio %1 (\"%2\") n\xE3o s\xE3o um n\xFAmero inteiro de 0 a 524287: este "
      "editor n\xE3o as muda, e as comunica\xE7\xF5" "es n\xE3o leem suas batidas at\xE9 que sejam corrigidas no "
      "arquivo de rel\xF3gios.",
      "The options of clock %1 (\"%2\") are not a whole number from 0 to 524287: this editor does not "
      "change them, and sessions do not read its punches until they are corrected in the clocks file."}},
    {Propio::LoGuardadoNoMudado,
     {"Lo que el programa guardaba para un reloj bajo su l\xEDnea anterior no pudo pasar a la nueva en %1: "
      "las comunicaciones lo dir\xE1n mientras no se sepa de qu\xE9 reloj es.",
      "O que o programa guardava para um rel\xF3gio sob sua linha anterior n\xE3o p\xF4" "de passar para a nova "
      "em %1: as comunica\xE7\xF5" "es o dir\xE3o enquanto n\xE3o se souber de que rel\xF3gio \xE9.",
      "What the program kept for a clock under its former line could not follow it to the new one in %1: "
      "sessions will say so while it cannot be told whose it is."}},
    {Propio::MudanzaNoAnotada,
     {"No se pudo escribir %1, donde el programa anota a qu\xE9 l\xEDnea y ubicaci\xF3n pasa lo que "
      "guarda para cada reloj movido o con otra ubicaci\xF3n: el archivo de relojes queda como estaba.",
      "N\xE3o foi poss\xEDvel escrever %1, onde o programa anota para qual linha e localiza\xE7\xE3o "
      "passa o que guarda para cada rel\xF3gio movido ou com outra localiza\xE7\xE3o: o arquivo de "
      "rel\xF3gios fica como estava.",
      "Could not write %1, where the program notes to which line and location what it keeps for each "
      "clock moved or given another location goes: the clocks file stays as it was."}},
    {Propio::MudanzaIlegible,
     {"No se puede leer %1, donde un Aplicar anterior anot\xF3 a qu\xE9 l\xEDnea y ubicaci\xF3n pasa lo que el "
      "programa guarda para los relojes que movi\xF3 o a los que dio otra ubicaci\xF3n: puede no haber pasado.",
      "N\xE3o \xE9 poss\xEDvel ler %1, onde um Aplicar anterior anotou para qual linha e localiza\xE7\xE3o "
      "passa o que o programa guarda para os rel\xF3gios que moveu ou aos quais deu outra localiza\xE7\xE3o: "
      "pode n\xE3o ter passado.",
      "%1 cannot be read, where an earlier Aplicar noted to which line and location what the program keeps for "
      "the clocks it moved or gave another location goes: it may not have gone there."}},
    {Propio::FusionConflicto,
     {"El reloj %1: %2 cambi\xF3 en el archivo de relojes a \"%3\" mientras se editaba aqu\xED; queda lo "
      "escrito en esta ventana, \"%4\".",
      "O rel\xF3gio %1: %2 mudou no arquivo de rel\xF3gios para \"%3\" enquanto era editado aqui; fica o "
      "que foi escrito nesta janela, \"%4\".",
      "Clock %1: %2 changed in the clocks file to \"%3\" while it was edited here; what was typed in this "
      "window stays, \"%4\"."}},
    {Propio::FusionDesaparecido,
     {"El reloj %1 ya no est\xE1 en el archivo de relojes (otra copia u otro programa lo quit\xF3 o lo "
      "cambi\xF3) y fue modificado en esta ventana: queda aqu\xED, y Aplicar lo grabar\xE1 como un reloj nuevo.",
      "O rel\xF3gio %1 n\xE3o est\xE1 mais no arquivo de rel\xF3gios (outra c\xF3pia ou outro programa o "
      "tirou ou o mudou) e foi modificado nesta janela: fica aqui, e Aplicar o gravar\xE1 como um rel\xF3gio "
      "novo.",
      "Clock %1 is no longer in the clocks file (another copy or another program removed or changed it) and "
      "was changed in this window: it stays here, and Apply will write it as a new clock."}},
    {Propio::FusionSinLugar,
     {"El reloj %1 del archivo de relojes no cabe en esta ventana (500 relojes con los agregados aqu\xED): "
      "elimine un reloj agregado antes de aplicar.",
      "O rel\xF3gio %1 do arquivo de rel\xF3gios n\xE3o cabe nesta janela (500 rel\xF3gios com os "
      "adicionados aqui): elimine um rel\xF3gio adicionado antes de aplicar.",
      "Clock %1 of the clocks file does not fit in this window (500 clocks with those added here): delete an "
      "added clock before applying."}},
    {Propio::FusionSinGrabar,
     {"No se grab\xF3 nada: el archivo de relojes cambi\xF3 mientras se editaba. Revise lo que muestra esta "
      "ventana y vuelva a aplicar.",
      "Nada foi gravado: o arquivo de rel\xF3gios mudou enquanto era editado. Revise o que mostra esta janela "
      "e aplique de novo.",
      "Nothing was written: the clocks file changed while it was edited. Check what this window shows and "
      "apply again."}},
    {Propio::RespuestaSinReloj,
     {"El reloj %1 ya no est\xE1 en el editor: no se le envi\xF3 %2.",
      "O rel\xF3gio %1 n\xE3o est\xE1 mais no editor: %2 n\xE3o foi enviado a ele.",
      "Clock %1 is no longer in the editor: %2 was not sent to it."}},
    {Propio::RespuestaOtroReloj,
     {"El editor ya no muestra el reloj %1: no se le envi\xF3 %2. Elija ese reloj y pulse Enviar ahora otra vez.",
      "O editor n\xE3o mostra mais o rel\xF3gio %1: %2 n\xE3o foi enviado a ele. Escolha esse rel\xF3gio e "
      "pressione Enviar agora de novo.",
      "The editor no longer shows clock %1: %2 was not sent to it. Choose that clock and press Enviar ahora "
      "again."}},
    {Propio::RespuestaSinEditor,
     {"El editor de relojes se cerr\xF3: no se envi\xF3 %2 al reloj %1.",
      "O editor de rel\xF3gios foi fechado: %2 n\xE3o foi enviado ao rel\xF3gio %1.",
      "The clocks editor was closed: %2 was not sent to clock %1."}},
};

// Field 1 to 12, then the options, type and layout of field 12.
constexpr std::array<std::array<const char*, 3>, 15> kCampos{{
    {"el n\xFAmero de serie", "o n\xFAmero de s\xE9rie", "the serial"},
    {"el puerto", "a porta", "the port"},
    {"la velocidad", "a velocidade", "the speed"},
    {"el tel\xE9" "fono o la direcci\xF3n", "o telefone ou o endere\xE7o", "the telephone or the address"},
    {"el archivo de registraciones", "o arquivo de registros", "the punch file"},
    {"el archivo de excepciones", "o arquivo de exce\xE7\xF5" "es", "the card list"},
    {"el archivo de eventos", "o arquivo de eventos", "the events file"},
    {"el porcentaje de cacheo", "a porcentagem de revista", "the search percentage"},
    {"el tiempo entre fichadas", "o tempo entre batidas", "the time between punches"},
    {"la ubicaci\xF3n", "a localiza\xE7\xE3o", "the location"},
    {"los grupos", "os grupos", "the groups"},
    {"el formato del registro", "o formato do registro", "the punch layout"},
    {"las opciones", "as op\xE7\xF5" "es", "the options"},
    {"el tipo de equipo", "o tipo de equipamento", "the clock type"},
    {"el formato del registro", "o formato do registro", "the punch layout"},
}};

// Any number other than the Portuguese or English one gives column 0, so an unknown language shows
// Spanish instead of failing. The result is always 0, 1 or 2, which is why the lookups index their
// three-text arrays without a check of their own.
size_t Columna(int idioma) { return idioma == kIdiomaPortugues ? 1 : idioma == kIdiomaIngles ? 2 : 0; }

}  // namespace

// Names a field of the clock record for use inside a sentence, which is why the names carry their
// article and start in lower case. Fields count from 1. The part matters only for field 12, which
// packs several settings together: parts 1 to 3 name one of them, and any other part names the
// field as a whole.
std::string NombreDeCampo(int campo, int parte, int idioma) {
  // Rows count from 0 and fields from 1, so field 1 is row 0 and field 12 is row 11, the name of
  // the whole record layout.
  int fila = campo - 1;
  // The rows for the parts follow straight after row 11: part 1 gives row 12, the options; part 2
  // row 13, the clock type; part 3 row 14, the layout. Row 14 has the same words as row 11 but
  // must stay, or part 3 would fall outside the table.
  if (campo == 12 && parte >= 1 && parte <= 3) fila = 11 + parte;
  // Field 0 gives row -1 and field 16 gives row 15, one past the end; both return an empty string.
  // The test for a negative row has to come before the cast to size_t below, which would turn -1
  // into a huge index.
  if (fila < 0 || fila >= static_cast<int>(kCampos.size())) return {};
  return kCampos[static_cast<size_t>(fila)][Columna(idioma)];
}

// Builds the name by which messages call a clock. Serial "0012" with location "Planta" gives "0012
// (Planta)"; with no location it is just "0012", without empty brackets. Nothing is trimmed, so a
// location made of spaces still counts as one.
std::string NombreReloj(const std::string& serie, const std::string& ubicacion) {
  return ubicacion.empty() ? serie : serie + " (" + ubicacion + ")";
}

// Returns the message with its markers still in it. It is a copy, so the caller is free to change
// it and must replace the markers before showing it.
std::string TextoPropio(Propio clave, int idioma) {
  const size_t columna = Columna(idioma);
  // A plain search from the top is enough for a table this short. If two rows had the same key,
  // the first would be used and the second never reached.
  for (const FilaPropia& f : kPropios)
    if (f.clave == clave) return f.textos[columna];
  // A key with no row gives an empty text and no error, so a new value of Propio needs its row
  // added to the table.
  return {};
}

// Fills one marker in place, so a message with several takes one call for each. Each call searches
// the text as the calls before it left it, values already inserted included.
void Reemplazar(std::string& texto, const char* marca, const std::string& valor) {
  // Only the first occurrence is taken: a message that showed the same value twice would need a
  // second call with the same marker.
  const size_t p = texto.find(marca);
  // The 2 is the length of a marker, a percent sign and one digit, and is not measured from marca,
  // so markers must keep to two characters. With "%1" and "0012", "Clock %1 holds" becomes "Clock
  // 0012 holds". The value may be longer or shorter than the marker, or empty, and a text without
  // the marker stays as it was.
  if (p != std::string::npos) texto.replace(p, 2, valor);
}

}  // namespace vw::texto_config
