/*
 * Turns a note's key and a language number into the text an operator reads, in Spanish, Portuguese
 * or English. The texts sit in a constant table with one row per key, and the three texts of a row
 * stand in the order that ColumnaIdioma numbers them. A lookup goes from TextoDeTablaDeNotas to
 * TextoEnFilas, which finds the row by its key and then picks the column. Nothing is filled in
 * here: markers such as {1}, {2}, {3} and {t} come back as they stand in the text. Accented
 * letters are single bytes written as hex escapes, not UTF-8, and a literal is split after an
 * escape where the next letter would be read as another hex digit.
 */
#include "session/session_note_texts.h"


namespace vw {
namespace {

// {1} and {2} stand for the note's values.
constexpr FilaNota kNotas[] = {
    {Nota::RegistroFueraDeTabla,
     {"registro de reloj fuera de la tabla",
      "registro de rel\xF3gio fora da tabela",
      "clock record outside the table"}},
    {Nota::SinEnlace,
     {"sin enlace con los relojes",
      "sem enlace com os rel\xF3gios",
      "no link to the clocks"}},
    {Nota::NoConecta,
     {"no se pudo conectar con el reloj",
      "n\xE3o foi poss\xEDvel conectar com o rel\xF3gio",
      "the clock could not be reached"}},
    {Nota::Abandonado,
     {"abandonado por el operador",
      "abandonado pelo operador",
      "abandoned by the operator"}},
    {Nota::AbandonadoSinComunicar,
     {"abandonado por el operador antes de comunicar con el reloj: no se ley\xF3 ni se borr\xF3 nada de \xE9l",
      "abandonado pelo operador antes de comunicar com o rel\xF3gio: nada dele foi lido nem apagado",
      "abandoned by the operator before the clock was reached: nothing of it was read or erased"}},
    {Nota::AbandonadoEnLectura,
     {"abandonado por el operador durante la lectura de fichadas",
      "abandonado pelo operador durante a leitura das marca\xE7\xF5" "es",
      "abandoned by the operator while the punches were read"}},
    {Nota::AbandonadoSinBorrar,
     {"abandonado por el operador tras guardar las fichadas le\xED" "das: el reloj no se borr\xF3 y las conserva; "
      "no se hicieron los pasos siguientes",
      "abandonado pelo operador ap\xF3s gravar as marca\xE7\xF5" "es lidas: o rel\xF3gio n\xE3o foi apagado e as "
      "conserva; os passos seguintes n\xE3o foram executados",
      "abandoned by the operator after the punches read were saved: the clock was not erased and keeps them; the "
      "following steps were not done"}},
    {Nota::AbandonadoTrasBorrado,
     {"abandonado por el operador tras guardar las fichadas le\xED" "das y borrarlas del reloj; no se hicieron los "
      "pasos siguientes",
      "abandonado pelo operador ap\xF3s gravar as marca\xE7\xF5" "es lidas e apag\xE1-las do rel\xF3gio; os passos "
      "seguintes n\xE3o foram executados",
      "abandoned by the operator after the punches read were saved and erased from the clock; the following steps "
      "were not done"}},
    {Nota::AbandonadoTrasGuardar,
     {"abandonado por el operador tras guardar las fichadas le\xED" "das; no se hicieron los pasos siguientes",
      "abandonado pelo operador ap\xF3s gravar as marca\xE7\xF5" "es lidas; os passos seguintes n\xE3o foram "
      "executados",
      "abandoned by the operator after the punches read were saved; the following steps were not done"}},
    {Nota::SinIdentificacion,
     {"el reloj no respondi\xF3 a la identificaci\xF3n",
      "o rel\xF3gio n\xE3o respondeu \xE0 identifica\xE7\xE3o",
      "the clock did not answer the identification"}},
    {Nota::ModuloSinPreguntar,
     {"el m\xF3" "dulo informa el n\xFAmero de serie {1}, que no est\xE1 configurado: no se pregunt\xF3 si "
      "seguir con \xE9l porque la captura es programada, y el reloj no se ley\xF3",
      "o m\xF3" "dulo informa o n\xFAmero de s\xE9rie {1}, que n\xE3o est\xE1 configurado: n\xE3o se perguntou "
      "se devia continuar com ele porque a captura \xE9 programada, e o rel\xF3gio n\xE3o foi lido",
      "the module reports serial {1}, which is not configured: nobody was asked whether to go on with it, as the "
      "capture is scheduled, and the clock was not read"}},
    {Nota::RelojDeHuella,
     {"reloj de huella (MH): sin la administraci\xF3n de huellas no se leen sus eventos",
      "rel\xF3gio biom\xE9trico (MH): sem a administra\xE7\xE3o de digitais seus eventos n\xE3o s\xE3o lidos",
      "fingerprint clock (MH): without the fingerprint administration its events are not read"}},
    {Nota::LecturaCortada,
     {"lectura de fichadas interrumpida: {1}",
      "leitura das marca\xE7\xF5" "es interrompida: {1}",
      "punch reading interrupted: {1}"}},
    {Nota::AnilloIncompleto,
     {"anillo de fichadas con un registro incompleto",
      "anel de marca\xE7\xF5" "es com um registro incompleto",
      "punch ring with an incomplete record"}},
    {Nota::BloqueAnilloIlegible,
     {"bloque {1} del anillo ilegible",
      "bloco {1} do anel ileg\xEDvel",
      "ring block {1} unreadable"}},
    {Nota::BloqueModuloIlegible,
     {"bloque {1} de la memoria del m\xF3" "dulo ilegible",
      "bloco {1} da mem\xF3ria do m\xF3" "dulo ileg\xEDvel",
      "block {1} of the module's memory unreadable"}},
    {Nota::ModeloSinLectura,
     {"la memoria de un {1} no se sabe leer",
      "a mem\xF3ria de um {1} n\xE3o pode ser lida",
      "the memory of a {1} cannot be read"}},
    {Nota::BloqueControlIlegible,
     {"bloque de control del anillo ilegible",
      "bloco de controle do anel ileg\xEDvel",
      "ring control block unreadable"}},
    {Nota::ParametrosAnilloIlegibles,
     {"anillo de fichadas: bloque de par\xE1metros ilegible",
      "anel de marca\xE7\xF5" "es: bloco de par\xE2metros ileg\xEDvel",
      "punch ring: parameter block unreadable"}},
    {Nota::PunterosFueraDelAnillo,
     {"anillo de fichadas: punteros fuera del anillo",
      "anel de marca\xE7\xF5" "es: ponteiros fora do anel",
      "punch ring: pointers outside the ring"}},
    {Nota::LecturaSinVerificar,
     {"anillo de fichadas: lectura de memoria sin verificar tras {1} pasadas: el bloque {2} no coincide con el "
      "anterior en los 4 bytes que comparten; no se borra",
      "anel de marca\xE7\xF5" "es: leitura de mem\xF3ria n\xE3o verificada ap\xF3s {1} passadas: o bloco {2} n\xE3o "
      "coincide com o anterior nos 4 bytes que compartilham; n\xE3o \xE9 apagado",
      "punch ring: memory read not verified after {1} passes: block {2} does not match the one before in the 4 bytes "
      "they share; it is not erased"}},
    {Nota::LecturaSinVerificarRepetido,
     {"anillo de fichadas: lectura de memoria sin verificar tras {1} pasadas: el bloque {2} lleg\xF3 igual al "
      "anterior {t}; no se borra",
      "anel de marca\xE7\xF5" "es: leitura de mem\xF3ria n\xE3o verificada ap\xF3s {1} passadas: o bloco {2} chegou "
      "igual ao anterior {t}; n\xE3o \xE9 apagado",
      "punch ring: memory read not verified after {1} passes: block {2} came identical to the one before {t}; it is "
      "not erased"}},
    {Nota::LecturaIncompleta,
     {"lectura incompleta: {1} de {2} fichadas",
      "leitura incompleta: {1} de {2} marca\xE7\xF5" "es",
      "incomplete read: {1} of {2} punches"}},
    {Nota::RegistrosDeMas,
     {"lectura sin cuadrar {t}: el reloj envi\xF3 m\xE1s de las {1} fichadas anunciadas; no se borra",
      "leitura sem fechar {t}: o rel\xF3gio enviou mais que as {1} marca\xE7\xF5" "es anunciadas; n\xE3o \xE9 apagado",
      "read does not add up {t}: the clock sent more than the {1} punches it announced; it is not erased"}},
    {Nota::RegistroRepetido,
     {"lectura sin confirmar {t}: el evento {1} lleg\xF3 igual al anterior y una segunda lectura no dio los "
      "mismos eventos; no se borra",
      "leitura sem confirmar {t}: o evento {1} chegou igual ao anterior e uma segunda leitura n\xE3o deu os mesmos "
      "eventos; n\xE3o \xE9 apagado",
      "read not confirmed {t}: event {1} came identical to the one before and a second read did not give the same "
      "events; it is not erased"}},
    {Nota::LecturasSinNombreDistintas,
     {"el reloj de huella no nombra el evento en sus respuestas y dos lecturas no dieron los mismos eventos; no se "
      "borra",
      "o rel\xF3gio biom\xE9trico n\xE3o nomeia o evento nas suas respostas e duas leituras n\xE3o deram os mesmos "
      "eventos; n\xE3o \xE9 apagado",
      "the fingerprint clock does not name the event in its replies and two reads did not give the same events; it "
      "is not erased"}},
    {Nota::FichadaRepetida,
     {"lectura sin confirmar {t}: el registro {1} lleg\xF3 igual a otro ya le\xED" "do y una segunda lectura no "
      "dio las mismas fichadas; no se borra",
      "leitura sem confirmar {t}: o registro {1} chegou igual a outro j\xE1 lido e uma segunda leitura n\xE3o deu "
      "as mesmas marca\xE7\xF5" "es; n\xE3o \xE9 apagado",
      "read not confirmed {t}: record {1} came identical to one read before it and a second read did not give the "
      "same punches; it is not erased"}},
    {Nota::BloqueRepetido,
     {"lectura sin cuadrar {t}: el bloque {1} lleg\xF3 igual al anterior; no se borra",
      "leitura sem fechar {t}: o bloco {1} chegou igual ao anterior; n\xE3o \xE9 apagado",
      "read does not add up {t}: block {1} came identical to the one before; it is not erased"}},
    {Nota::BloqueReleidoDistinto,
     {"lectura sin cuadrar {t}: el bloque {1} le\xED" "do de nuevo no es el de la lectura; no se borra",
      "leitura sem fechar {t}: o bloco {1} lido de novo n\xE3o \xE9 o da leitura; n\xE3o \xE9 apagado",
      "read does not add up {t}: block {1} read again differs from the one read; it is not erased"}},
    {Nota::PunterosCambiados,
     {"lectura sin cuadrar {t}: los punteros del anillo le\xED" "dos de nuevo no son los del comienzo de la lectura; no se borra",
      "leitura sem fechar {t}: os ponteiros do anel lidos de novo n\xE3o s\xE3o os do come\xE7o da leitura; n\xE3o \xE9 apagado",
      "read does not add up {t}: the ring's pointers read again are not those the read began with; it is not erased"}},
    {Nota::PunterosNoReleidos,
     {"anillo de fichadas: no se pudieron volver a leer sus punteros antes del borrado; no se borra",
      "anel de marca\xE7\xF5" "es: n\xE3o foi poss\xEDvel ler de novo os seus ponteiros antes do apagamento; n\xE3o \xE9 apagado",
      "punch ring: its pointers could not be read again before the erase; it is not erased"}},
    {Nota::AnilloSigueCreciendo,
     {"anillo de fichadas: siguieron llegando fichadas mientras se guardaban las nuevas; no se borra (quedan para la "
      "pr\xF3xima comunicaci\xF3n)",
      "anel de marca\xE7\xF5" "es: continuaram chegando marca\xE7\xF5" "es enquanto as novas eram guardadas; n\xE3o \xE9 "
      "apagado (ficam para a pr\xF3xima comunica\xE7\xE3o)",
      "punch ring: punches kept coming while the new ones were saved; it is not erased (they stay for the next "
      "communication)"}},
    {Nota::BorradoTomoSinGuardar,
     {"el borrado se llev\xF3 {1} registros del anillo llegados durante la comunicaci\xF3n que no se pudieron leer "
      "ni guardar: siguen en la memoria del reloj desde la direcci\xF3n {2}, de donde los lee la pr\xF3xima "
      "comunicaci\xF3n",
      "o apagamento levou {1} registros do anel chegados durante a comunica\xE7\xE3o que n\xE3o puderam ser lidos "
      "nem guardados: continuam na mem\xF3ria do rel\xF3gio a partir do endere\xE7o {2}, de onde a pr\xF3xima "
      "comunica\xE7\xE3o os l\xEA",
      "the erase took {1} ring records that came during the communication and could not be read or saved: they are "
      "still in the clock's memory from address {2}, where the next communication reads them"}},
    {Nota::CuentaCambiada,
     {"lectura sin cuadrar {t}: el reloj anunci\xF3 {1} fichadas y ahora informa {2}; no se borra",
      "leitura sem fechar {t}: o rel\xF3gio anunciou {1} marca\xE7\xF5" "es e agora informa {2}; n\xE3o \xE9 apagado",
      "read does not add up {t}: the clock announced {1} punches and now reports {2}; it is not erased"}},
    {Nota::BloqueNoReleido,
     {"lectura sin comprobar {t}: no se pudo volver a leer el bloque {1}; no se borra",
      "leitura sem conferir {t}: n\xE3o foi poss\xEDvel ler de novo o bloco {1}; n\xE3o \xE9 apagado",
      "read not checked {t}: block {1} could not be read again; it is not erased"}},
    {Nota::EstadoNoReleido,
     {"lectura sin comprobar {t}: el reloj no volvi\xF3 a dar su cuenta de fichadas; no se borra",
      "leitura sem conferir {t}: o rel\xF3gio n\xE3o voltou a dar sua contagem de marca\xE7\xF5" "es; n\xE3o \xE9 apagado",
      "read not checked {t}: the clock did not give its punch count again; it is not erased"}},
    {Nota::HistoricoNoEscrito,
     {"no se pudo escribir el hist\xF3rico de fichadas",
      "n\xE3o foi poss\xEDvel gravar o hist\xF3rico de marca\xE7\xF5" "es",
      "the punch history could not be written"}},
    {Nota::CapturaNoEscrita,
     {"no se pudo escribir {1}",
      "n\xE3o foi poss\xEDvel gravar {1}",
      "{1} could not be written"}},
    {Nota::FichadasSinGuardar,
     {"no se pudo escribir el archivo de fichadas ni Perdidas.txt",
      "n\xE3o foi poss\xEDvel gravar o arquivo de marca\xE7\xF5" "es nem Perdidas.txt",
      "neither the punch file nor Perdidas.txt could be written"}},
    {Nota::NoSeBorraSinAsegurar,
     {"no se borra el reloj: sus fichadas no est\xE1n aseguradas en disco",
      "o rel\xF3gio n\xE3o \xE9 apagado: suas marca\xE7\xF5" "es n\xE3o est\xE3o seguras em disco",
      "the clock is not erased: its punches are not safe on disk"}},
    {Nota::BorradoRechazado,
     {"el reloj no acept\xF3 el borrado",
      "o rel\xF3gio n\xE3o aceitou o apagamento",
      "the clock did not accept the erase"}},
    {Nota::FallaPunteros,
     {"falla de punteros: sin un dump completo del anillo no se reponen los punteros",
      "falha de ponteiros: sem um dump completo do anel os ponteiros n\xE3o s\xE3o repostos",
      "pointer fault: without a whole dump of the ring the pointers are not set again"}},
    {Nota::SigueFallaPunteros,
     {"el reloj sigue informando falla de punteros",
      "o rel\xF3gio continua informando falha de ponteiros",
      "the clock still reports a pointer fault"}},
    {Nota::TarjetasRechazadas,
     {"el env\xEDo de la lista de tarjetas {1} se cort\xF3",
      "o envio da lista de cart\xF5" "es {1} foi interrompido",
      "sending the card list {1} was cut short"}},
    {Nota::EventosRechazados,
     {"el env\xEDo de los eventos {1} se cort\xF3",
      "o envio dos eventos {1} foi interrompido",
      "sending the events {1} was cut short"}},
    {Nota::EventosNoBorrados,
     {"el reloj no borr\xF3 sus eventos",
      "o rel\xF3gio n\xE3o apagou seus eventos",
      "the clock did not clear its events"}},
    {Nota::TarjetasIncompletas,
     {"el reloj tom\xF3 {1} de sus {2} tarjetas: su lista queda incompleta hasta el pr\xF3ximo env\xEDo",
      "o rel\xF3gio recebeu {1} de seus {2} cart\xF5" "es: sua lista fica incompleta at\xE9 o pr\xF3ximo envio",
      "the clock took {1} of its {2} cards: its list stays incomplete until the next send"}},
    {Nota::EventosIncompletos,
     {"el reloj tom\xF3 {1} de sus {2} eventos: sus eventos quedan incompletos hasta el pr\xF3ximo env\xEDo",
      "o rel\xF3gio recebeu {1} de seus {2} eventos: seus eventos ficam incompletos at\xE9 o pr\xF3ximo envio",
      "the clock took {1} of its {2} events: its events stay incomplete until the next send"}},
    {Nota::TarjetasConservadas,
     {"el reloj tom\xF3 {1} de sus {2} tarjetas y conserva la lista que ten\xED" "a",
      "o rel\xF3gio recebeu {1} de seus {2} cart\xF5" "es e mant\xE9m a lista que tinha",
      "the clock took {1} of its {2} cards and keeps the list it had"}},
    {Nota::EventosConservados,
     {"el reloj tom\xF3 {1} de sus {2} eventos y conserva los que ten\xED" "a",
      "o rel\xF3gio recebeu {1} de seus {2} eventos e mant\xE9m os que tinha",
      "the clock took {1} of its {2} events and keeps those it had"}},
    {Nota::ListaSinCambios,
     {"{1} sin cambios desde el \xFAltimo borrado (ya transferido)",
      "{1} sem altera\xE7\xF5" "es desde o \xFAltimo apagamento (j\xE1 transferido)",
      "{1} unchanged since the last erase (already sent)"}},
    {Nota::BorradoSinLectura,
     {"no se borra el reloj: sus fichadas no se leyeron en esta comunicaci\xF3n",
      "o rel\xF3gio n\xE3o \xE9 apagado: suas marca\xE7\xF5" "es n\xE3o foram lidas nesta comunica\xE7\xE3o",
      "the clock is not erased: its punches were not read in this communication"}},
    {Nota::BorradoSinBloqueAnillo,
     {"no se borra el reloj: no se pudo leer su bloque de anillo",
      "o rel\xF3gio n\xE3o \xE9 apagado: n\xE3o foi poss\xEDvel ler seu bloco do anel",
      "the clock is not erased: its ring block could not be read"}},
    {Nota::PasosSiguientes,
     {"un comando no fue contestado: no se ejecutaron los pasos siguientes",
      "um comando n\xE3o foi respondido: os passos seguintes n\xE3o foram executados",
      "a command was not answered: the following steps were not done"}},
    {Nota::MenuesComedorIlegibles,
     {"no se pudo leer {1}: las fichadas de comedor van sin su precio",
      "n\xE3o foi poss\xEDvel ler {1}: as marca\xE7\xF5" "es de refeit\xF3rio v\xE3o sem seu pre\xE7o",
      "{1} could not be read: the canteen punches go without their price"}},
    {Nota::SerieNoGrabada,
     {"no se pudo grabar el n\xFAmero de serie del reloj: {1}",
      "n\xE3o foi poss\xEDvel gravar o n\xFAmero de s\xE9rie do rel\xF3gio: {1}",
      "the clock's serial number could not be saved: {1}"}},
    {Nota::LineaEmergenciaNoEnviada,
     {"l\xEDnea no enviada (no es una escritura de memoria): {1}",
      "linha n\xE3o enviada (n\xE3o \xE9 uma escrita de mem\xF3ria): {1}",
      "line not sent (not a memory write): {1}"}},
    {Nota::DumpNoEscrito,
     {"no se pudo escribir el dump {1}",
      "n\xE3o foi poss\xEDvel gravar o dump {1}",
      "the dump {1} could not be written"}},
    {Nota::SinNombreDump,
     {"no queda nombre libre para un dump de {1}",
      "n\xE3o h\xE1 nome livre para um dump de {1}",
      "no free name is left for a dump of {1}"}},
    {Nota::VornWErrNoActualizado,
     {"no se pudo actualizar VornWErr.dat",
      "n\xE3o foi poss\xEDvel atualizar VornWErr.dat",
      "VornWErr.dat could not be updated"}},
    {Nota::FallaComunSinQuitar,
     {"{1} tiene la entrada {2} de una versi\xF3n anterior, que puede ser de otro reloj detr\xE1s de un m\xF3" "dulo "
      "Ethernet: queda en la lista; qu\xEDtela cuando todos ellos est\xE9n restaurados",
      "{1} tem a entrada {2} de uma vers\xE3o anterior, que pode ser de outro rel\xF3gio atr\xE1s de um m\xF3" "dulo "
      "Ethernet: fica na lista; remova-a quando todos eles estiverem restaurados",
      "{1} holds the entry {2} of an earlier version, which may be another clock's behind an Ethernet module: it "
      "stays on the list; remove it once all of them are restored"}},
    {Nota::ArchivoComunNoEnviado,
     {"no se envi\xF3 {1}: una versi\xF3n anterior lo tomaba para todos los relojes detr\xE1s de un m\xF3" "dulo "
      "Ethernet y puede ser de otro; el de este reloj es {2}",
      "{1} n\xE3o foi enviado: uma vers\xE3o anterior o usava para todos os rel\xF3gios atr\xE1s de um m\xF3" "dulo "
      "Ethernet e pode ser de outro; o deste rel\xF3gio \xE9 {2}",
      "{1} was not sent: an earlier version took it for every clock behind an Ethernet module, and it may be "
      "another's; this clock's is {2}"}},
    {Nota::RespaldoComunNoRepuesto,
     {"no se repuso {1}: una versi\xF3n anterior guardaba en \xE9l los par\xE1metros de todos los relojes detr\xE1s "
      "de un m\xF3" "dulo Ethernet y puede ser de otro; el reloj recibe sus par\xE1metros de f\xE1" "brica",
      "{1} n\xE3o foi reposto: uma vers\xE3o anterior gravava nele os par\xE2metros de todos os rel\xF3gios atr\xE1s "
      "de um m\xF3" "dulo Ethernet e pode ser de outro; o rel\xF3gio recebe seus par\xE2metros de f\xE1" "brica",
      "{1} was not written back: an earlier version kept in it the parameters of every clock behind an Ethernet "
      "module, and it may be another's; the clock gets its factory parameters"}},
    {Nota::RespaldoIlegible,
     {"no se escribi\xF3 en el reloj {1}: no se pudo leer",
      "{1} n\xE3o foi gravado no rel\xF3gio: n\xE3o foi poss\xEDvel l\xEA-lo",
      "{1} was not written to the clock: it could not be read"}},
    {Nota::RespaldoVacio,
     {"no se escribi\xF3 en el reloj {1}: est\xE1 vac\xEDo",
      "{1} n\xE3o foi gravado no rel\xF3gio: est\xE1 vazio",
      "{1} was not written to the clock: it is empty"}},
    {Nota::RespaldoSinLinea,
     {"no se escribi\xF3 en el reloj {1}: le falta la l\xEDnea {2}",
      "{1} n\xE3o foi gravado no rel\xF3gio: falta-lhe a linha {2}",
      "{1} was not written to the clock: it lacks the line {2}"}},
    {Nota::RespaldoLineaDanada,
     {"no se escribi\xF3 en el reloj {1}: su l\xEDnea {2} est\xE1 cortada o da\xF1" "ada",
      "{1} n\xE3o foi gravado no rel\xF3gio: sua linha {2} est\xE1 cortada ou danificada",
      "{1} was not written to the clock: its line {2} is cut short or damaged"}},
    {Nota::RespaldoLineaRepetida,
     {"no se escribi\xF3 en el reloj {1}: tiene dos l\xEDneas {2}",
      "{1} n\xE3o foi gravado no rel\xF3gio: tem duas linhas {2}",
      "{1} was not written to the clock: it has two lines {2}"}},
    {Nota::RespaldoLineaAjena,
     {"no se escribi\xF3 en el reloj {1}: su l\xEDnea n.\xBA {2} no es de un respaldo de este modelo",
      "{1} n\xE3o foi gravado no rel\xF3gio: sua linha n.\xBA {2} n\xE3o \xE9 de uma c\xF3pia de par\xE2metros "
      "deste modelo",
      "{1} was not written to the clock: its line no. {2} is no line of a backup of this model"}},
    {Nota::RespaldoEnteroRepuesto,
     {"se escribi\xF3 {1}, el respaldo de par\xE1metros entero m\xE1s reciente del reloj",
      "foi gravado {1}, a c\xF3pia de par\xE2metros inteira mais recente do rel\xF3gio",
      "{1}, the clock's newest whole parameter backup, was written instead"}},
    {Nota::RespaldoNingunoEntero,
     {"ning\xFAn respaldo de par\xE1metros del reloj est\xE1 entero: el reloj recibe sus par\xE1metros de "
      "f\xE1" "brica",
      "nenhuma c\xF3pia de par\xE2metros do rel\xF3gio est\xE1 inteira: o rel\xF3gio recebe seus "
      "par\xE2metros de f\xE1" "brica",
      "no parameter backup of the clock is whole: the clock gets its factory parameters"}},
    {Nota::MemoFichNoEscrito,
     {"no se pudo escribir MemoFich.dat",
      "n\xE3o foi poss\xEDvel gravar MemoFich.dat",
      "MemoFich.dat could not be written"}},
    {Nota::SeparacionNoDisponible,
     {"separaci\xF3n no disponible: {1} queda sin separar",
      "separa\xE7\xE3o n\xE3o dispon\xEDvel: {1} fica sem separar",
      "separation not available: {1} is left whole"}},
    {Nota::SeparacionNoTerminada,
     {"separaci\xF3n no terminada: {1}",
      "separa\xE7\xE3o n\xE3o terminada: {1}",
      "separation not finished: {1}"}},
    {Nota::SeparacionAnteriorBorrada,
     {"{1} quedaba de una comunicaci\xF3n anterior y se borr\xF3 antes de escribir esta (sus fichadas est\xE1n en el hist\xF3rico)",
      "{1} restava de uma comunica\xE7\xE3o anterior e foi apagado antes de gravar esta (suas marca\xE7\xF5" "es est\xE3o no hist\xF3rico)",
      "{1} was left from an earlier communication and was deleted before this one was written (its punches are in the history)"}},
    {Nota::DiariosIncompletos,
     {"{1} fichadas no llegaron a los archivos diarios (quedan en el hist\xF3rico)",
      "{1} marca\xE7\xF5" "es n\xE3o chegaram aos arquivos di\xE1rios (ficam no hist\xF3rico)",
      "{1} punches did not reach the daily files (they are in the history)"}},
    {Nota::PerdidasNoActualizado,
     {"no se pudo actualizar Perdidas.txt: sus l\xEDneas volver\xE1n a enviarse",
      "n\xE3o foi poss\xEDvel atualizar Perdidas.txt: suas linhas ser\xE3o enviadas de novo",
      "Perdidas.txt could not be updated: its lines will be sent again"}},
    {Nota::BadRegisNoEscrito,
     {"no se pudo escribir BadRegis.txt: las fichadas rechazadas quedan en el hist\xF3rico",
      "n\xE3o foi poss\xEDvel gravar BadRegis.txt: as marca\xE7\xF5" "es rejeitadas ficam no hist\xF3rico",
      "BadRegis.txt could not be written: the rejected punches are in the history"}},
    {Nota::RechazadasSinGuardar,
     {"no se pudo escribir BadRegis.txt ni el hist\xF3rico: el reloj conserva sus fichadas",
      "n\xE3o foi poss\xEDvel gravar BadRegis.txt nem o hist\xF3rico: o rel\xF3gio conserva suas marca\xE7\xF5" "es",
      "neither BadRegis.txt nor the history could be written: the clock keeps its punches"}},
    {Nota::FichadasRechazadas,
     {"{1} fichadas con fecha u hora imposible: en BadRegis.txt",
      "{1} marca\xE7\xF5" "es com data ou hora imposs\xEDvel: em BadRegis.txt",
      "{1} punches with an impossible date or time: in BadRegis.txt"}},
    {Nota::FichadasEnPerdidas,
     {"las fichadas quedaron en Perdidas.txt porque no se pudo escribir el archivo de fichadas {1} ({2})",
      "as marca\xE7\xF5" "es ficaram em Perdidas.txt porque n\xE3o foi poss\xEDvel gravar o arquivo de marca\xE7\xF5" "es {1} ({2})",
      "the punches were kept in Perdidas.txt because the punch file {1} could not be written ({2})"}},
    {Nota::RegistrosModuloRechazados,
     {"{1} registros ilegibles de la memoria del m\xF3" "dulo: en BadRegis.txt",
      "{1} registros ileg\xEDveis da mem\xF3ria do m\xF3" "dulo: em BadRegis.txt",
      "{1} unreadable records of the module's memory: in BadRegis.txt"}},
    {Nota::EventosNoGuardados,
     {"no se pudieron guardar los eventos en {1}: el reloj los conserva",
      "n\xE3o foi poss\xEDvel guardar os eventos em {1}: o rel\xF3gio os conserva",
      "the events could not be saved in {1}: the clock keeps them"}},
    {Nota::EventosSinNombre,
     {"el reloj de huella no nombra el evento en sus respuestas: sus eventos se leen dos veces y se borran solo si "
      "las dos lecturas coinciden",
      "o rel\xF3gio biom\xE9trico n\xE3o nomeia o evento nas suas respostas: seus eventos s\xE3o lidos duas vezes e "
      "s\xF3 s\xE3o apagados se as duas leituras coincidem",
      "the fingerprint clock does not name the event in its replies: its events are read twice and erased only when "
      "both reads agree"}},
    {Nota::BorradoHuellaSinConfirmar,
     {"el reloj de huella no confirm\xF3 el borrado de sus eventos",
      "o rel\xF3gio biom\xE9trico n\xE3o confirmou o apagamento dos seus eventos",
      "the fingerprint clock did not confirm the erase of its events"}},
    {Nota::BorradoSinConfirmar,
     {"el reloj no confirm\xF3 el borrado: la pr\xF3xima comunicaci\xF3n lo sabr\xE1 por las fichadas que tenga",
      "o rel\xF3gio n\xE3o confirmou o apagamento: a pr\xF3xima comunica\xE7\xE3o saber\xE1 pelas marca\xE7\xF5" "es "
      "que tiver",
      "the clock did not confirm the erase: the next communication finds out from the punches it holds"}},
    {Nota::AnilloConMasRegistros,
     {"el anillo de fichadas ten\xED" "a {1} registros y el reloj cont\xF3 {2}: se guardaron todos",
      "o anel de marca\xE7\xF5" "es tinha {1} registros e o rel\xF3gio contou {2}: todos foram guardados",
      "the punch ring held {1} records and the clock counted {2}: all were saved"}},
    {Nota::FichadasDuranteLectura,
     {"llegaron {1} registros al anillo durante la comunicaci\xF3n: se leyeron y se guardaron antes de darlos por "
      "borrados",
      "chegaram {1} registros ao anel durante a comunica\xE7\xE3o: foram lidos e guardados antes de consider\xE1-los "
      "apagados",
      "{1} records came into the ring during the communication: they were read and saved before being taken as "
      "erased"}},
    {Nota::FichadasTrasBorrado,
     {"el borrado se llev\xF3 {1} registros llegados al anillo durante la comunicaci\xF3n: se leyeron de la "
      "memoria del reloj y se guardaron despu\xE9s del borrado",
      "o apagamento levou {1} registros chegados ao anel durante a comunica\xE7\xE3o: foram lidos da mem\xF3ria "
      "do rel\xF3gio e guardados depois do apagamento",
      "the erase took {1} records that came into the ring during the communication: they were read from the "
      "clock's memory and saved after the erase"}},
    {Nota::TrasBorradoSinPunteros,
     {"anillo de fichadas: tras el borrado sus punteros no se pudieron leer o no cuadran con la lectura, as\xED que "
      "no se sabe hasta d\xF3nde borr\xF3: la pr\xF3xima comunicaci\xF3n lee de la memoria del reloj lo que el "
      "borrado se haya llevado sin leer",
      "anel de marca\xE7\xF5" "es: depois do apagamento os seus ponteiros n\xE3o puderam ser lidos ou n\xE3o "
      "conferem com a leitura, ent\xE3o n\xE3o se sabe at\xE9 onde apagou: a pr\xF3xima comunica\xE7\xE3o l\xEA "
      "da mem\xF3ria do rel\xF3gio o que o apagamento tenha levado sem ler",
      "punch ring: after the erase its pointers could not be read or do not fit the read, so how far it erased is "
      "not known: the next communication reads from the clock's memory whatever the erase took unread"}},
    {Nota::HoraHuellaSinConfirmar,
     {"el reloj de huella no confirm\xF3 su puesta en hora",
      "o rel\xF3gio biom\xE9trico n\xE3o confirmou o acerto da hora",
      "the fingerprint clock did not confirm its new time"}},
    {Nota::SinCuentaDeFichadas,
     {"el reloj no dio su cantidad de fichadas (no se ley\xF3 ni se borr\xF3 nada)",
      "o rel\xF3gio n\xE3o deu sua quantidade de marca\xE7\xF5" "es (nada foi lido nem apagado)",
      "the clock gave no punch count (nothing was read or erased)"}},
    {Nota::CuentaNoNumerica,
     {"el reloj dio una cantidad de fichadas que no es un n\xFAmero (\"{1}\"): no se ley\xF3 ni se borr\xF3 nada",
      "o rel\xF3gio deu uma quantidade de marca\xE7\xF5" "es que n\xE3o \xE9 um n\xFAmero (\"{1}\"): nada foi lido nem apagado",
      "the clock gave a punch count that is no number (\"{1}\"): nothing was read or erased"}},
    {Nota::ErroresNoEscrito,
     {"no se pudo escribir Errores.dat (fichadas fuera de secuencia)",
      "n\xE3o foi poss\xEDvel gravar Errores.dat (marca\xE7\xF5" "es fora de sequ\xEAncia)",
      "Errores.dat (punches out of sequence) could not be written"}},
    {Nota::ListaIlegible,
     {"no se pudo leer {1}: no se envi\xF3",
      "n\xE3o foi poss\xEDvel ler {1}: n\xE3o foi enviado",
      "{1} could not be read: not sent"}},
    {Nota::ListaTipoDesconocido,
     {"{1} no termina en .hab ni en .sus: no se envi\xF3",
      "{1} n\xE3o termina em .hab nem em .sus: n\xE3o foi enviado",
      "{1} ends neither in .hab nor in .sus: not sent"}},
    {Nota::MensajesSinAcuse,
     {"el reloj no tom\xF3 todos los mensajes; se env\xED" "an otra vez en la pr\xF3xima sesi\xF3n",
      "o rel\xF3gio n\xE3o aceitou todas as mensagens; ser\xE3o enviadas de novo na pr\xF3xima sess\xE3o",
      "the clock did not take every message; they go again at the next session"}},
    {Nota::AsignacionesSinAcuse,
     {"el reloj no tom\xF3 todas las asignaciones de mensajes; se env\xED" "an otra vez en la pr\xF3xima sesi\xF3n",
      "o rel\xF3gio n\xE3o aceitou todas as atribui\xE7\xF5" "es de mensagens; ser\xE3o enviadas de novo na pr\xF3xima sess\xE3o",
      "the clock did not take every message assignment; they go again at the next session"}},
    {Nota::MenuesSinAcuse,
     {"el reloj no tom\xF3 todos los men\xFA" "es de comedor; se env\xED" "an otra vez en la pr\xF3xima sesi\xF3n",
      "o rel\xF3gio n\xE3o aceitou todos os menus do refeit\xF3rio; ser\xE3o enviados de novo na pr\xF3xima sess\xE3o",
      "the clock did not take every canteen menu; they go again at the next session"}},
    {Nota::HorariosRechazados,
     {"el reloj no tom\xF3 los horarios de acceso",
      "o rel\xF3gio n\xE3o aceitou os hor\xE1rios de acesso",
      "the clock did not take the access schedules"}},
    {Nota::EmpleadosIncompletos,
     {"la lista de empleados no termin\xF3 bien ({1} sin tomar); se env\xED" "a otra vez en la pr\xF3xima sesi\xF3n",
      "a lista de funcion\xE1rios n\xE3o terminou bem ({1} n\xE3o aceitos); ser\xE1 enviada de novo na pr\xF3xima sess\xE3o",
      "the employee list did not end well ({1} not taken); it goes again at the next session"}},
    {Nota::EmpleadosRedireccionInvalida,
     {"EMPXREL.TXT nombra {1}, que no es un archivo de la carpeta del programa: no se envi\xF3",
      "EMPXREL.TXT nomeia {1}, que n\xE3o \xE9 um arquivo da pasta do programa: n\xE3o foi enviado",
      "EMPXREL.TXT names {1}, which is no file of the program folder: not sent"}},
    {Nota::EmpleadosOldNoEscrito,
     {"no se pudo escribir {1}",
      "n\xE3o foi poss\xEDvel gravar {1}",
      "{1} could not be written"}},
    {Nota::TicketIncompleto,
     {"el formato de ticket no termin\xF3 bien; se env\xED" "a otra vez en la pr\xF3xima sesi\xF3n",
      "o formato de ticket n\xE3o terminou bem; ser\xE1 enviado de novo na pr\xF3xima sess\xE3o",
      "the ticket format did not end well; it goes again at the next session"}},
    {Nota::LineaEnviadaVacia,
     {"{1}, l\xEDnea {2}: lleva caracteres que un comando no puede llevar; se envi\xF3 vac\xED" "a, para que el "
      "reloj no siga mostrando la que ten\xED" "a en su lugar",
      "{1}, linha {2}: cont\xE9m caracteres que um comando n\xE3o pode levar; foi enviada vazia, para que o "
      "rel\xF3gio n\xE3o continue mostrando a que tinha no seu lugar",
      "{1}, line {2}: holds characters no command can carry; sent empty, so that the clock does not go on "
      "showing the line it held in its place"}},
    {Nota::LineasEnviadasVacias,
     {"{1}: {2} l\xEDneas m\xE1s se enviaron vac\xED" "as",
      "{1}: mais {2} linhas foram enviadas vazias",
      "{1}: {2} more lines sent empty"}},
    {Nota::SinBorrarIlegible,
     {"no se pudo leer {1} ({2}): las fichadas de este reloj guardadas en una sesi\xF3n anterior y no borradas "
      "pueden quedar escritas dos veces",
      "n\xE3o foi poss\xEDvel ler {1} ({2}): as marca\xE7\xF5" "es deste rel\xF3gio gravadas numa sess\xE3o anterior "
      "e n\xE3o apagadas podem ficar gravadas duas vezes",
      "{1} could not be read ({2}): this clock's punches saved by an earlier session and not erased may be "
      "written twice"}},
    {Nota::SinBorrarFalta,
     {"el registro de este reloj en {1} falta o est\xE1 da\xF1" "ado: las fichadas guardadas en una sesi\xF3n "
      "anterior y no borradas pueden quedar escritas dos veces",
      "o registro deste rel\xF3gio em {1} falta ou est\xE1 danificado: as marca\xE7\xF5" "es gravadas numa sess\xE3o "
      "anterior e n\xE3o apagadas podem ficar gravadas duas vezes",
      "this clock's record in {1} is missing or damaged: the punches saved by an earlier session and not erased "
      "may be written twice"}},
    {Nota::SinBorrarSinDueno,
     {"una versi\xF3n anterior guardaba en un solo registro, bajo la direcci\xF3n 99999, las fichadas guardadas y no "
      "borradas de todos los relojes detr\xE1s de m\xF3" "dulo, y ese registro no dice de cu\xE1l de ellos eran: las "
      "de este reloj guardadas en una sesi\xF3n anterior y no borradas pueden quedar escritas dos veces",
      "uma vers\xE3o anterior guardava num s\xF3 registro, sob o endere\xE7o 99999, as marca\xE7\xF5" "es gravadas e "
      "n\xE3o apagadas de todos os rel\xF3gios atr\xE1s de m\xF3" "dulo, e esse registro n\xE3o diz de qual deles "
      "eram: as deste rel\xF3gio gravadas numa sess\xE3o anterior e n\xE3o apagadas podem ficar gravadas duas vezes",
      "an earlier version kept in one record, under the address 99999, the punches saved and not erased of every "
      "clock behind a module, and that record does not say whose they were: this clock's punches saved by an "
      "earlier session and not erased may be written twice"}},
    {Nota::SinBorrarNoCoincide,
     {"las primeras fichadas del reloj no son las que {1} guarda de una sesi\xF3n anterior (el reloj se borr\xF3 "
      "por otro medio, o el registro se cambi\xF3): pueden quedar escritas dos veces",
      "as primeiras marca\xE7\xF5" "es do rel\xF3gio n\xE3o s\xE3o as que {1} guarda de uma sess\xE3o anterior (o "
      "rel\xF3gio foi apagado por outro meio, ou o registro foi alterado): podem ficar gravadas duas vezes",
      "the clock's first punches are not those {1} keeps from an earlier session (the clock was erased by other "
      "means, or the record was changed): they may be written twice"}},
    {Nota::SinBorrarSueltoDescartado,
     {"se descart\xF3 el registro de fichadas guardadas y no borradas del reloj {3}, que estaba en la l\xEDnea {1}, "
      "porque su n\xFAmero de serie ten\xED" "a m\xE1s de 8 registros de relojes que no est\xE1n en su l\xEDnea: "
      "{2} de esas fichadas pueden estar todav\xED" "a en ese reloj, y las que tenga se escribir\xE1n otra vez",
      "foi descartado o registro de marca\xE7\xF5" "es gravadas e n\xE3o apagadas do rel\xF3gio {3}, que estava na "
      "linha {1}, porque seu n\xFAmero de s\xE9rie tinha mais de 8 registros de rel\xF3gios que n\xE3o est\xE3o na "
      "sua linha: {2} dessas marca\xE7\xF5" "es podem estar ainda nesse rel\xF3gio, e as que tiver ser\xE3o "
      "gravadas de novo",
      "the record of punches saved and not erased from clock {3}, which was on line {1}, was dropped because its "
      "serial had more than 8 records of clocks not on their line: {2} of those punches may still be in that "
      "clock, and those it holds will be written again"}},
    {Nota::SinBorrarSueltoDescartadoUna,
     {"se descart\xF3 el registro de fichadas guardadas y no borradas del reloj {3}, que estaba en la l\xEDnea {1}, "
      "porque su n\xFAmero de serie ten\xED" "a m\xE1s de 8 registros de relojes que no est\xE1n en su l\xEDnea: "
      "{2} de esas fichadas puede estar todav\xED" "a en ese reloj, y si la tiene se escribir\xE1 otra vez",
      "foi descartado o registro de marca\xE7\xF5" "es gravadas e n\xE3o apagadas do rel\xF3gio {3}, que estava na "
      "linha {1}, porque seu n\xFAmero de s\xE9rie tinha mais de 8 registros de rel\xF3gios que n\xE3o est\xE3o na "
      "sua linha: {2} dessas marca\xE7\xF5" "es pode estar ainda nesse rel\xF3gio, e se a tiver ser\xE1 gravada "
      "de novo",
      "the record of punches saved and not erased from clock {3}, which was on line {1}, was dropped because its "
      "serial had more than 8 records of clocks not on their line: {2} of those punches may still be in that "
      "clock, and if it holds it, it will be written again"}},
    {Nota::SinBorrarDescartadasEscritas,
     {"{1} de las primeras fichadas del reloj son iguales a fichadas guardadas en una sesi\xF3n anterior cuyo "
      "registro se descart\xF3 (como se dijo entonces): se escribieron otra vez y pueden quedar escritas dos veces",
      "{1} das primeiras marca\xE7\xF5" "es do rel\xF3gio s\xE3o iguais a marca\xE7\xF5" "es gravadas numa "
      "sess\xE3o anterior cujo registro foi descartado (como foi dito ent\xE3o): foram gravadas de novo e podem "
      "ficar gravadas duas vezes",
      "{1} of the clock's first punches are equal to punches saved by an earlier session whose record was dropped "
      "(as was said then): they were written again and may be written twice"}},
    {Nota::SinBorrarDescartadaEscrita,
     {"{1} de las primeras fichadas del reloj es igual a una fichada guardada en una sesi\xF3n anterior cuyo "
      "registro se descart\xF3 (como se dijo entonces): se escribi\xF3 otra vez y puede quedar escrita dos veces",
      "{1} das primeiras marca\xE7\xF5" "es do rel\xF3gio \xE9 igual a uma marca\xE7\xE3o gravada numa "
      "sess\xE3o anterior cujo registro foi descartado (como foi dito ent\xE3o): foi gravada de novo e pode ficar "
      "gravada duas vezes",
      "{1} of the clock's first punches is equal to a punch saved by an earlier session whose record was dropped "
      "(as was said then): it was written again and may be written twice"}},
    {Nota::SinBorrarIguales,
     {"{1} de las primeras fichadas del reloj son iguales a fichadas guardadas en una sesi\xF3n anterior que el "
      "reloj pudo volver a hacer (en el minuto en que se leyeron, o tras ponerse su hora atr\xE1s): se escriben, y "
      "si eran las mismas pueden quedar escritas dos veces",
      "{1} das primeiras marca\xE7\xF5" "es do rel\xF3gio s\xE3o iguais a marca\xE7\xF5" "es gravadas numa "
      "sess\xE3o anterior que o rel\xF3gio p\xF4" "de voltar a fazer (no minuto em que foram lidas, ou ap\xF3s "
      "sua hora ser atrasada): s\xE3o gravadas, e se eram as mesmas podem ficar gravadas duas vezes",
      "{1} of the clock's first punches are equal to punches saved by an earlier session that the clock may have "
      "made again (in the minute they were read, or after its time was set back): they are written, and if they "
      "were the same they may be written twice"}},
    {Nota::SinBorrarHoraNoGrabada,
     {"no se pudo anotar en {1} que el reloj se puso en hora: una fichada nueva igual a una guardada que el reloj "
      "conserva puede tomarse por guardada y no escribirse",
      "n\xE3o foi poss\xEDvel anotar em {1} que o rel\xF3gio foi acertado: uma marca\xE7\xE3o nova igual a uma "
      "gravada que o rel\xF3gio conserva pode ser tomada por gravada e n\xE3o ser escrita",
      "{1} could not record that the clock's time was set: a new punch equal to a saved one the clock keeps may be "
      "taken as saved and not written"}},
    {Nota::YaGuardadas,
     {"{1} de las {2} fichadas le\xED" "das ya se hab\xED" "an guardado en una sesi\xF3n anterior que no lleg\xF3 "
      "a borrarlas del reloj: no se escribieron de nuevo",
      "{1} das {2} marca\xE7\xF5" "es lidas j\xE1 tinham sido gravadas numa sess\xE3o anterior que n\xE3o chegou "
      "a apag\xE1-las do rel\xF3gio: n\xE3o foram gravadas de novo",
      "{1} of the {2} punches read had been saved by an earlier session that did not get to erase them from the "
      "clock: they were not written again"}},
    {Nota::SinBorrarNoGrabado,
     {"no se pudo escribir {1}: si la sesi\xF3n se cortara antes del borrado, estas fichadas quedar\xED" "an "
      "escritas dos veces",
      "n\xE3o foi poss\xEDvel gravar {1}: se a sess\xE3o fosse interrompida antes do apagamento, estas marca\xE7\xF5" "es "
      "ficariam gravadas duas vezes",
      "{1} could not be written: were the session cut short before the erase, these punches would be written "
      "twice"}},
    {Nota::SinBorrarListaIlegible,
     {"no se pudo leer {1} ({2}), la lista de los relojes con fichadas guardadas y no borradas: las de este "
      "reloj guardadas en una sesi\xF3n anterior pueden quedar escritas dos veces",
      "n\xE3o foi poss\xEDvel ler {1} ({2}), a lista dos rel\xF3gios com marca\xE7\xF5" "es gravadas e n\xE3o "
      "apagadas: as deste rel\xF3gio gravadas numa sess\xE3o anterior podem ficar gravadas duas vezes",
      "{1}, the list of the clocks with punches saved and not erased, could not be read ({2}): this clock's "
      "punches saved by an earlier session may be written twice"}},
    {Nota::SinBorrarListaDanada,
     {"{1}, la lista de los relojes con fichadas guardadas y no borradas, est\xE1 da\xF1" "ada: las de este "
      "reloj guardadas en una sesi\xF3n anterior pueden quedar escritas dos veces",
      "{1}, a lista dos rel\xF3gios com marca\xE7\xF5" "es gravadas e n\xE3o apagadas, est\xE1 danificada: as "
      "deste rel\xF3gio gravadas numa sess\xE3o anterior podem ficar gravadas duas vezes",
      "{1}, the list of the clocks with punches saved and not erased, is damaged: this clock's punches saved "
      "by an earlier session may be written twice"}},
    {Nota::SinBorrarIndistinto,
     {"un registro de fichadas guardadas y no borradas que puede ser de este reloj no dice de qu\xE9 reloj es (lo "
      "dej\xF3 una versi\xF3n anterior, o un reloj que cambi\xF3 de l\xEDnea o se quit\xF3, y varios relojes "
      "pueden ser el suyo): las fichadas de este reloj guardadas en una sesi\xF3n anterior y no borradas pueden "
      "quedar escritas dos veces",
      "um registro de marca\xE7\xF5" "es gravadas e n\xE3o apagadas que pode ser deste rel\xF3gio n\xE3o diz de "
      "qual rel\xF3gio \xE9 (foi deixado por uma vers\xE3o anterior, ou por um rel\xF3gio que mudou de linha ou "
      "foi retirado, e v\xE1rios rel\xF3gios podem ser o seu): as marca\xE7\xF5" "es deste rel\xF3gio gravadas "
      "numa sess\xE3o anterior e n\xE3o apagadas podem ficar gravadas duas vezes",
      "a record of punches saved and not erased that may be this clock's does not say which clock it is of (an "
      "earlier version left it, or a clock that changed line or was removed, and several clocks may be its): this "
      "clock's punches saved by an earlier session and not erased may be written twice"}},
    {Nota::SinBorrarVersionAnterior,
     {"una versi\xF3n anterior del programa dej\xF3 SinBorrar.dat, que se pas\xF3 a la carpeta despu\xE9s de "
      "escrito el registro de este reloj en {1}: esa versi\xF3n pudo leer este reloj sin conocer el registro (o "
      "se cort\xF3 un traspaso anterior: no se puede saber cu\xE1l), y las fichadas de este reloj guardadas en "
      "una sesi\xF3n anterior y no borradas pueden quedar escritas dos veces",
      "uma vers\xE3o anterior do programa deixou SinBorrar.dat, que foi passado para a pasta depois de gravado o "
      "registro deste rel\xF3gio em {1}: essa vers\xE3o pode ter lido este rel\xF3gio sem conhecer o registro "
      "(ou uma passagem anterior foi interrompida: n\xE3o \xE9 poss\xEDvel saber qual), e as marca\xE7\xF5" "es "
      "deste rel\xF3gio gravadas numa sess\xE3o anterior e n\xE3o apagadas podem ficar gravadas duas vezes",
      "an earlier version of the program left SinBorrar.dat, which was carried over after this clock's record in "
      "{1} was written: that version may have read this clock without knowing the record (or an earlier carrying "
      "over was cut short: which, cannot be told), and this clock's punches saved by an earlier session and not "
      "erased may be written twice"}},
    {Nota::TarjetasEnviadas,
     {"lista de tarjetas {1}: {2} tarjetas",
      "lista de cart\xF5" "es {1}: {2} cart\xF5" "es",
      "card list {1}: {2} cards"}},
    {Nota::EventosEnviados,
     {"eventos {1}: {2} eventos",
      "eventos {1}: {2} eventos",
      "events {1}: {2} events"}},
    {Nota::EventosBorrados,
     {"eventos borrados (el reloj no tiene archivo de eventos)",
      "eventos apagados (o rel\xF3gio n\xE3o tem arquivo de eventos)",
      "events cleared (the clock has no events file)"}},
    {Nota::MensajesEnviados,
     {"los 15 mensajes",
      "as 15 mensagens",
      "the 15 messages"}},
    {Nota::AsignacionesEnviadas,
     {"asignaciones de mensajes: {1}",
      "atribui\xE7\xF5" "es de mensagens: {1}",
      "message assignments: {1}"}},
    {Nota::MenuesEnviados,
     {"men\xFA" "es de comedor: {1} de Comedor.dat",
      "menus do refeit\xF3rio: {1} de Comedor.dat",
      "canteen menus: {1} from Comedor.dat"}},
    {Nota::HorariosEnviados,
     {"horarios de acceso: {1} d\xED" "as, {2} tarjetas",
      "hor\xE1rios de acesso: {1} dias, {2} cart\xF5" "es",
      "access schedules: {1} days, {2} cards"}},
    {Nota::EmpleadosEnviados,
     {"lista de empleados: {1} quitados, {2} agregados",
      "lista de funcion\xE1rios: {1} removidos, {2} adicionados",
      "employee list: {1} removed, {2} added"}},
    {Nota::TicketEnviado,
     {"formato de ticket: {1} l\xEDneas",
      "formato de ticket: {1} linhas",
      "ticket format: {1} lines"}},
    {Nota::OpcionesIlegibles,
     {"las opciones del reloj \"{1}\" deben ser un n\xFAmero entero de 0 a 524287: no se leen sus fichadas "
      "(quedan en el reloj) hasta corregirlas",
      "as op\xE7\xF5" "es do rel\xF3gio \"{1}\" devem ser um n\xFAmero inteiro de 0 a 524287: suas batidas n\xE3o "
      "s\xE3o lidas (ficam no rel\xF3gio) at\xE9 corrigi-las",
      "the clock's options \"{1}\" must be a whole number from 0 to 524287: its punches are not read (they stay "
      "in the clock) until they are corrected"}},
    {Nota::CacheoFueraDeRango,
     {"porcentaje de cacheo de personal \"{1}\" no enviado: debe ser un n\xFAmero entero de 0 a 100",
      "porcentagem de revista \"{1}\" n\xE3o enviada: deve ser um n\xFAmero inteiro de 0 a 100",
      "staff search percentage \"{1}\" not sent: it must be a whole number from 0 to 100"}},
    {Nota::CacheoSinComando,
     {"porcentaje de cacheo de personal 100 no enviado: un {1} no admite un cacheo del 100%",
      "porcentagem de revista 100 n\xE3o enviada: um {1} n\xE3o admite uma revista de 100%",
      "staff search percentage 100 not sent: a {1} takes no search of 100%"}},
    {Nota::TmefFueraDeRango,
     {"tiempo m\xEDnimo entre fichadas \"{1}\" no enviado: debe ser un n\xFAmero entero de 0 a 240 minutos",
      "tempo m\xEDnimo entre batidas \"{1}\" n\xE3o enviado: deve ser um n\xFAmero inteiro de 0 a 240 minutos",
      "minimum time between punches \"{1}\" not sent: it must be a whole number from 0 to 240 minutes"}},
    {Nota::AjusteFueraDeRango,
     {"VornWin.ini: \"{1}\" debe ser un n\xFAmero de 1 a 99; se usa {2}",
      "VornWin.ini: \"{1}\" deve ser um n\xFAmero de 1 a 99; usa-se {2}",
      "VornWin.ini: \"{1}\" must be a number from 1 to 99; {2} is used"}},
};

}  // namespace

// Gives the position of a language's text within a row of the table: 0 Spanish, 1 Portuguese, 2
// English. The rows carry no language tag, so this order and the order of the texts in each row
// must change together; swapping one alone would show the wrong language with no error. A further
// language needs a new text in each row as well as a new case here.
size_t ColumnaIdioma(int idioma) {
  // Spanish has no test of its own: a number that is neither Portuguese nor English, a negative or
  // unknown one included, falls through to 0. The result is therefore 0, 1 or 2 whatever comes in,
  // and the caller can index a row's three texts with it without a range check.
  return idioma == kIdiomaPortugues ? 1 : idioma == kIdiomaIngles ? 2 : 0;
}

// Looks a key up in the rows it is given, so the same search serves any table of this row type,
// not just the one above. For Nota::SinEnlace in that table, English takes column 2 and gives "no
// link to the clocks", while an unknown language number takes column 0 and gives the Spanish text.
// The result is a view, not a copy: the characters it points at must outlive its use, which
// literals do.
std::string_view TextoEnFilas(std::span<const FilaNota> filas, Nota clave, int idioma) {
  // Rows are compared one by one from the front, so their order does not matter to a lookup and a
  // new note may go anywhere in the table. It does matter if a key is there twice: the first row
  // wins and the later one is never reached, with nothing to report it. The language plays no part
  // in the match; its column is worked out once the row is found.
  for (const FilaNota& f : filas)
    if (f.clave == clave) return f.textos[ColumnaIdioma(idioma)];
  // No row has the key, or there are no rows at all: the answer is an empty view, not an error. A
  // key added to Nota without a row in the table ends up here, so its note would come out blank.
  // The view's data() is null in this case, so code that needs a character pointer must look at
  // empty() or the size first.
  return {};
}

// The way in to this table from other source files, since kNotas is in the unnamed namespace and
// cannot be named outside this one. The views it returns stay valid for the whole run, because the
// texts are string literals. The caller still has to put the values in: Nota::LecturaIncompleta in
// English comes back as "incomplete read: {1} of {2} punches". A changed text must keep the same
// markers in its three languages, or a value would be missing in one of them.
std::string_view TextoDeTablaDeNotas(Nota clave, int idioma) { return TextoEnFilas(kNotas, clave, idioma); }

}  // namespace vw
