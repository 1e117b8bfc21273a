/*
 * Turns a defect or notice code into a sentence for the operator in Spanish, Portuguese or
 * English. Each code is a key into a constant table whose row holds the three wordings; Columna
 * picks the wording and Llenar puts the names and counts in it. The editor messages at the end of
 * the namespace's functions need no table and are built in a switch on the language.
 * TextosLineasNoEnviadas joins the pieces: it names the first lines left out one by one and sums
 * up the rest. Nothing here keeps state, so calls can come in any order.
 */
#include "lists/list_texts.h"

#include <array>
#include <string_view>

#include "core/texts/tabla_textos.h"

namespace vw {

namespace {

using Textos = std::array<std::string_view, 3>;  // Spanish, Portuguese, English

// One reason a line stayed behind, with its wording per language. The texts are views of string
// literals, which live as long as the program, so the table can be constexpr and a row can be read
// at any time.
struct FilaDefecto {
  DefectoLinea defecto;
  Textos textos;  // {1} the file, {2} the line
};

// One row per DefectoLinea except Ninguno, which has nothing to say. Some words are cut into two
// literals because a \x escape takes in every hexadecimal digit after it: "\xE7" followed directly
// by "a" would be read as one longer escape, so "cabe\xE7" "alho" stays split. Limits such as 1 to
// 15 messages are typed into the wording, so a change to kCantidadMensajes has to be repeated here
// in all three languages.
constexpr FilaDefecto kDefectos[] = {
    {DefectoLinea::CaracterDeControl,
     {"{1}, l\xEDnea {2}: lleva caracteres que un comando no puede llevar; no se envi\xF3",
      "{1}, linha {2}: cont\xE9m caracteres que um comando n\xE3o pode levar; n\xE3o foi enviada",
      "{1}, line {2}: holds characters no command can carry; not sent"}},
    {DefectoLinea::NoEsTarjeta,
     {"{1}, l\xEDnea {2}: no es un n\xFAmero de tarjeta; no se envi\xF3",
      "{1}, linha {2}: n\xE3o \xE9 um n\xFAmero de cart\xE3o; n\xE3o foi enviada",
      "{1}, line {2}: not a card number; not sent"}},
    {DefectoLinea::TarjetaMuyGrande,
     {"{1}, l\xEDnea {2}: tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3",
      "{1}, linha {2}: cart\xE3o maior do que os que o rel\xF3gio admite (at\xE9 4294967294); n\xE3o foi enviada",
      "{1}, line {2}: a card above those the clock takes (up to 4294967294); not sent"}},
    {DefectoLinea::EncabezadoIlegible,
     {"{1}, l\xEDnea {2}: encabezado de tabla ilegible; no se enviaron sus tarjetas",
      "{1}, linha {2}: cabe\xE7" "alho de tabela ileg\xEDvel; seus cart\xF5" "es n\xE3o foram enviados",
      "{1}, line {2}: unreadable table header; its cards were not sent"}},
    {DefectoLinea::NoEsEvento,
     {"{1}, l\xEDnea {2}: no es un evento; no se envi\xF3",
      "{1}, linha {2}: n\xE3o \xE9 um evento; n\xE3o foi enviada",
      "{1}, line {2}: not an event; not sent"}},
    {DefectoLinea::HoraImposible,
     {"{1}, l\xEDnea {2}: hora imposible; no se envi\xF3",
      "{1}, linha {2}: hora imposs\xEDvel; n\xE3o foi enviada",
      "{1}, line {2}: impossible time; not sent"}},
    {DefectoLinea::FechaImposible,
     {"{1}, l\xEDnea {2}: fecha imposible; no se envi\xF3",
      "{1}, linha {2}: data imposs\xEDvel; n\xE3o foi enviada",
      "{1}, line {2}: impossible date; not sent"}},
    {DefectoLinea::SinNumeroMensaje,
     {"{1}, l\xEDnea {2}: sin n\xFAmero de mensaje (1 a 15); no se envi\xF3",
      "{1}, linha {2}: sem n\xFAmero de mensagem (1 a 15); n\xE3o foi enviada",
      "{1}, line {2}: no message number (1 to 15); not sent"}},
    {DefectoLinea::SinNumeroHorario,
     {"{1}, l\xEDnea {2}: sin n\xFAmero de horario (1 a 99); no se envi\xF3",
      "{1}, linha {2}: sem n\xFAmero de hor\xE1rio (1 a 99); n\xE3o foi enviada",
      "{1}, line {2}: no schedule number (1 to 99); not sent"}},
    {DefectoLinea::SinEquivalente,
     {"{1}, l\xEDnea {2}: lleva un car\xE1" "cter que el programa no puede escribir (archivo en UTF-16); no se envi\xF3",
      "{1}, linha {2}: cont\xE9m um caractere que o programa n\xE3o pode escrever (arquivo em UTF-16); n\xE3o foi enviada",
      "{1}, line {2}: holds a character the program cannot write (UTF-16 file); not sent"}},
};

// Same shape as FilaDefecto, but what the marks stand for changes with the notice: {2} is a number
// of cards in ListaRecortada and the name of a list in MarcaNoAnotada.
struct FilaAviso {
  AvisoEnvio aviso;
  Textos textos;  // {1} and {2} as AvisoEnvio says
};

// One row for each AvisoEnvio; a new enumerator needs its row here, or its notice comes out as an
// empty text. A row may leave {2} out, as SoloHabilitados does, but in those that have both marks
// {1} stands before {2}, and Llenar counts on that order. The literals are split after an escape
// for the same reason as in kDefectos.
constexpr FilaAviso kAvisos[] = {
    {AvisoEnvio::ListaRecortada,
     {"{1}: el reloj recibi\xF3 sus primeras {2} tarjetas, las que admite",
      "{1}: o rel\xF3gio recebeu seus primeiros {2} cart\xF5" "es, os que admite",
      "{1}: the clock took its first {2} cards, as many as it holds"}},
    {AvisoEnvio::SoloHabilitados,
     {"{1} no se envi\xF3: el reloj recibe s\xF3lo la lista de habilitadas (.HAB)",
      "{1} n\xE3o foi enviado: o rel\xF3gio recebe s\xF3 a lista de habilitados (.HAB)",
      "{1} was not sent: the clock takes only the enabled-cards list (.HAB)"}},
    {AvisoEnvio::EventosNwConCacheo,
     {"{1} no se env\xED" "a: el reloj tiene cacheo de personal",
      "{1} n\xE3o \xE9 enviado: o rel\xF3gio tem revista de pessoal",
      "{1} is not sent: the clock searches personnel"}},
    {AvisoEnvio::ListaNadaEnviable,
     {"{1}: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva la lista que tiene",
      "{1}: nenhuma das suas linhas pode ser enviada; nada foi enviado e o rel\xF3gio mant\xE9m a lista que tem",
      "{1}: none of its lines can be sent; nothing was sent and the clock keeps the list it holds"}},
    {AvisoEnvio::EventosNadaEnviable,
     {"{1}: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva los eventos que tiene",
      "{1}: nenhuma das suas linhas pode ser enviada; nada foi enviado e o rel\xF3gio mant\xE9m os eventos que tem",
      "{1}: none of its lines can be sent; nothing was sent and the clock keeps the events it holds"}},
    {AvisoEnvio::ListaConAnteriores,
     {"{1}: tras las tarjetas que tom\xF3, el reloj conserva {2} de una lista anterior, que siguen habilitadas "
      "hasta el pr\xF3ximo env\xEDo",
      "{1}: depois dos cart\xF5" "es que recebeu, o rel\xF3gio mant\xE9m {2} de uma lista anterior, que continuam "
      "habilitados at\xE9 o pr\xF3ximo envio",
      "{1}: after the cards it took, the clock holds {2} of an older list, still enabled until the next send"}},
    {AvisoEnvio::ListaQuizaConAnteriores,
     {"{1}: tras las tarjetas que tom\xF3, el reloj puede conservar tarjetas de una lista anterior, que siguen "
      "habilitadas hasta el pr\xF3ximo env\xEDo",
      "{1}: depois dos cart\xF5" "es que recebeu, o rel\xF3gio pode manter cart\xF5" "es de uma lista anterior, que "
      "continuam habilitados at\xE9 o pr\xF3ximo envio",
      "{1}: after the cards it took, the clock may hold cards of an older list, still enabled until the next send"}},
    {AvisoEnvio::EventosTablaAbierta,
     {"{1}: el reloj no tom\xF3 el fin de su tabla de eventos; tras los que tom\xF3 pueden sonar timbres de una "
      "tabla anterior hasta el pr\xF3ximo env\xEDo",
      "{1}: o rel\xF3gio n\xE3o recebeu o fim da sua tabela de eventos; depois dos que recebeu podem tocar "
      "sirenes de uma tabela anterior at\xE9 o pr\xF3ximo envio",
      "{1}: the clock did not take the end of its events table; after those it took, bells of an older table may "
      "ring until the next send"}},
    {AvisoEnvio::MarcaNoAnotada,
     {"no se pudo escribir {1}: si el env\xEDo de {2} se cortara, no se repetir\xED" "a entero en la pr\xF3xima sesi\xF3n",
      "n\xE3o foi poss\xEDvel gravar {1}: se o envio de {2} fosse interrompido, n\xE3o seria repetido inteiro na pr\xF3xima sess\xE3o",
      "{1} could not be written: were the sending of {2} cut short, it would not be repeated whole at the next session"}},
    {AvisoEnvio::MarcaNoQuitada,
     {"no se pudo escribir {1}: {2} se enviar\xE1 entero otra vez en la pr\xF3xima sesi\xF3n",
      "n\xE3o foi poss\xEDvel gravar {1}: {2} ser\xE1 enviado inteiro de novo na pr\xF3xima sess\xE3o",
      "{1} could not be written: {2} goes whole again at the next session"}},
};

// Closes the list of named lines when a file has more than kLineasNombradas of them; {2} is how
// many were not named, not the total.
constexpr Textos kOtrasLineas{"{1}: {2} l\xEDneas m\xE1s no se enviaron", "{1}: mais {2} linhas n\xE3o foram enviadas",
                              "{1}: {2} more lines not sent"};

// The template with its one "{1}" and one "{2}" in place; the file's name
// goes in last, so that nothing in it is taken for a mark.
std::string Llenar(std::string_view plantilla, const std::string& uno, const std::string& dos) {
  // A copy is needed because the template is a view of a constant literal, and the replacements
  // change its length.
  std::string t(plantilla);
  // A template without this mark is left as it is and `dos` is ignored, so a caller can pass an
  // empty text for a notice that has no second value.
  if (const size_t p = t.find("{2}"); p != std::string::npos) t.replace(p, 3, dos);
  // Only the first "{1}" is replaced. Since that mark comes before {2} in the tables, a second
  // value that itself held "{1}" would not be taken for it.
  if (const size_t p = t.find("{1}"); p != std::string::npos) t.replace(p, 3, uno);
  return t;
}

// The column numbers follow the order of Textos. Any language code other than Portuguese or
// English falls to column 0, Spanish, so the index stays within the three texts whatever the
// setting holds.
size_t Columna(int idioma) { return idioma == kIdiomaPortugues ? 1 : idioma == kIdiomaIngles ? 2 : 0; }

}  // namespace

std::string TextoLineaNoEnviada(DefectoLinea defecto, const std::string& archivo, const std::string& linea,
                                int idioma) {
  // The row is found by its code, not by its position, so the rows may stand in another order than
  // the enumerators.
  for (const FilaDefecto& f : kDefectos)
    if (f.defecto == defecto) return Llenar(f.textos[Columna(idioma)], archivo, linea);
  // Reached with Ninguno: a sound line gives an empty text, not an error.
  return {};
}

// `cuantas` is the number of lines beyond those already named; the caller does the subtraction.
std::string TextoLineasNoEnviadas(const std::string& archivo, const std::string& cuantas, int idioma) {
  return Llenar(kOtrasLineas[Columna(idioma)], archivo, cuantas);
}

// `uno` and `dos` go to {1} and {2} with no check of their meaning, so the caller must follow the
// note beside each AvisoEnvio value. Swapped arguments would still give a fluent but false
// sentence.
std::string TextoAvisoEnvio(AvisoEnvio aviso, const std::string& uno, const std::string& dos, int idioma) {
  for (const FilaAviso& f : kAvisos)
    if (f.aviso == aviso) return Llenar(f.textos[Columna(idioma)], uno, dos);
  return {};
}

// The language comes first here and in the next two functions, and last in those above. The name
// is joined on directly, so marks inside it have no effect. The text promises that the data are
// still in the window, so a caller must keep its edits after a failed save, as
// EditorMensajes::Aplicar does.
std::string TextoNoSeGrabo(int idioma, const std::string& archivo) {
  switch (idioma) {
    case kIdiomaPortugues: return "N\xE3o foi poss\xEDvel gravar " + archivo + ". Os dados continuam na janela.";
    case kIdiomaIngles: return archivo + " could not be written. The data stay in the window.";
    default: return "No se pudo grabar " + archivo + ". Los datos siguen en la ventana.";
  }
}

// The range in the wording is the one HoraPosible accepts; the two must change together.
std::string TextoHoraInvalida(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues: return "Hora inv\xE1lida: digite hh:mm, de 00:00 a 23:59.";
    case kIdiomaIngles: return "Invalid time: type hh:mm, from 00:00 to 23:59.";
    default: return "Hora inv\xE1lida: escriba hh:mm, de 00:00 a 23:59.";
  }
}

// The text says that nothing was added, so it suits a caller that refuses the whole entry, not one
// that has already taken part of it.
std::string TextoTablaLlena(int idioma, int capacidad) {
  const std::string n = std::to_string(capacidad);
  switch (idioma) {
    case kIdiomaPortugues: return "A tabela admite at\xE9 " + n + " cart\xF5" "es. Nada foi adicionado.";
    case kIdiomaIngles: return "The table holds up to " + n + " cards. Nothing was added.";
    default: return "La tabla admite hasta " + n + " tarjetas. No se agreg\xF3 nada.";
  }
}

// With 13 lines left out, the result has 11 texts: ten that name a line and one that says 3 more
// were not sent. With exactly 10 there is no closing text, and with none the result is empty. The
// order is that of `lineas`.
std::vector<std::string> TextosLineasNoEnviadas(const std::string& archivo, const std::vector<LineaNoEnviada>& lineas,
                                                int idioma) {
  std::vector<std::string> t;
  // The limit is an int, so it is cast to compare it with the unsigned size without mixing signs.
  for (size_t i = 0; i < lineas.size() && i < static_cast<size_t>(kLineasNombradas); ++i)
    t.push_back(TextoLineaNoEnviada(lineas[i].defecto, archivo, std::to_string(lineas[i].numero), idioma));
  // This test also protects the subtraction below, which is unsigned and would wrap to a huge
  // number with fewer lines than the limit.
  if (lineas.size() > static_cast<size_t>(kLineasNombradas))
    t.push_back(TextoLineasNoEnviadas(archivo, std::to_string(lineas.size() - kLineasNombradas), idioma));
  return t;
}

}  // namespace vw
