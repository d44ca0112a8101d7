%% The independent oracle of the codec tests: the published modules compiled
%% by Erlang's asn1 application, which writes BER files from random values of
%% a module's types, decodes files to a canonical leaf listing and compares
%% two files' values. Nothing here shares code with the tools: the values are
%% made from the modules' own text (as Erlang's parser reads it) and encoded
%% and decoded by the code Erlang's asn1 compiler generated.
%%
%% Run through the qv_oracle wrapper that the build writes (see README.md):
%%   qv_oracle generate SETDIR ROOT COUNT SEED OUTDIR [KIND...]
%%   qv_oracle leaves   SETDIR ROOT FILE...
%%   qv_oracle equal    SETDIR ROOT FILE_A FILE_B [FILE_A FILE_B ...]
%%   qv_oracle der      SETDIR ROOT OUTDIR FILE...
%%   qv_oracle empties  SETDIR ROOT FILE PATH [FILE PATH ...]
%%   qv_oracle choices  SETDIR ROOT
-module(qv_oracle).
-export([main/1]).

%% Value kinds a generated file may hold beyond the plain ones. Each is off
%% unless named on the command line:
%%   big-integers  INTEGERs beyond 64 bits
%%   empty         empty lists and SEQUENCEs without any component
%%   segmented     OCTET STRINGs in the constructed (segmented) form
%%   indefinite    constructed values with indefinite lengths
%%   long-lengths  lengths in a longer form than needed
%% and TYPE=N gives every INTEGER of the named type the value N (a file's
%% release version number, for a tool that reads each release with its own
%% module).
-define(KINDS, ["big-integers", "empty", "segmented", "indefinite", "long-lengths"]).

main(Args) ->
    Code = try run(Args)
           catch throw:{usage, Text} -> io:format(standard_error, "~s~n", [Text]), 64;
                 throw:{fail, Text} -> io:format(standard_error, "qv_oracle: ~s~n", [Text]), 70;
                 Class:Reason:Stack ->
                     io:format(standard_error, "qv_oracle: ~p ~0p~n~0p~n", [Class, Reason, Stack]), 70
           end,
    halt(Code).

run(["generate", SetDir, Root, Count, Seed, OutDir | Kinds]) ->
    [throw({usage, "unknown kind " ++ K ++ "; kinds: " ++ lists:join(" ", ?KINDS) ++
                   " TYPE=N TYPE=TEXT"})
     || K <- Kinds, not lists:member(K, ?KINDS), fixed_integer(K) =:= none,
        fixed_text(K) =:= none],
    Set = load_set(SetDir, Root),
    generate(Set, list_to_integer(Count), list_to_integer(Seed), OutDir, Kinds),
    0;
run(["leaves", SetDir, Root | Files]) ->
    Set = load_set(SetDir, Root),
    Refused = [F || F <- Files, write_leaves(Set, F) =/= ok],
    case Refused of [] -> 0; _ -> 1 end;
run(["equal", SetDir, Root | Files]) when length(Files) rem 2 =:= 0 ->
    Set = load_set(SetDir, Root),
    Results = [compare(Set, A, B) || {A, B} <- pairs(Files)],
    case lists:all(fun(R) -> R =:= equal end, Results) of true -> 0; false -> 1 end;
run(["der", SetDir, Root, OutDir | Files]) ->
    Set = load_set(SetDir, Root),
    ok = filelib:ensure_path(OutDir),
    Written = [case decode_file(Set, F) of
                   {ok, V} ->
                       write(filename:join(OutDir, filename:basename(F)), encode(Set, V)),
                       io:format("written ~s~n", [F]);
                   {error, R} -> io:format("refused ~s: ~s~n", [F, R]), refused
               end || F <- Files],
    case lists:member(refused, Written) of true -> 1; false -> 0 end;
run(["choices", SetDir, Root]) ->
    Set = load_set(SetDir, Root),
    [io:format("~s~n", [N]) || N <- choice_components(Set)],
    0;
run(["empties", SetDir, Root | Pairs]) when length(Pairs) rem 2 =:= 0 ->
    Set = load_set(SetDir, Root),
    [empty_at(Set, F, P) || {F, P} <- pairs(Pairs)],
    0;
run(_) ->
    usage().

usage() ->
    throw({usage, "usage: qv_oracle generate SETDIR ROOT COUNT SEED OUTDIR [KIND...]\n"
                  "       qv_oracle leaves SETDIR ROOT FILE...\n"
                  "       qv_oracle equal SETDIR ROOT FILE_A FILE_B [FILE_A FILE_B ...]\n"
                  "       qv_oracle der SETDIR ROOT OUTDIR FILE...\n"
                  "       qv_oracle empties SETDIR ROOT FILE PATH [FILE PATH ...]\n"
                  "       qv_oracle choices SETDIR ROOT"}).

pairs([A, B | Rest]) -> [{A, B} | pairs(Rest)];
pairs([]) -> [].

%% One line per pair: "equal A B", "different A B" with the first line of
%% each listing where they part, or "refused F: reason".
compare(Set, A, B) ->
    case {decode_file(Set, A), decode_file(Set, B)} of
        {{ok, V}, {ok, V}} -> io:format("equal ~s ~s~n", [A, B]), equal;
        {{ok, VA}, {ok, VB}} ->
            {LA, LB} = first_difference(leaves(Set, VA), leaves(Set, VB)),
            io:format("different ~s ~s\t< ~s\t> ~s~n", [A, B, tabs(LA), tabs(LB)]), different;
        {{error, R}, _} -> io:format("refused ~s: ~s~n", [A, R]), refused;
        {_, {error, R}} -> io:format("refused ~s: ~s~n", [B, R]), refused
    end.

tabs(Line) -> lists:flatten(string:replace(Line, "\t", " ", all)).

%% ---- the module set ---------------------------------------------------------

%% A set folder holds the modules (each under its module's name) and the code
%% erlc compiled from them. The root type names the module that encodes it.
-record(set, {types, module, root}).

load_set(SetDir, Root) ->
    true = code:add_patha(SetDir),
    Types = lists:foldl(fun parse_module/2, #{}, filelib:wildcard(filename:join(SetDir, "*.asn"))),
    case maps:find(list_to_atom(Root), Types) of
        {ok, {Module, _}} -> #set{types = Types, module = Module, root = list_to_atom(Root)};
        error -> throw({fail, "no type " ++ Root ++ " in the modules of " ++ SetDir})
    end.

%% The modules' type definitions as written (before Erlang's checker folds
%% references into their base types): the name of each leaf's declared type
%% is what tells digits from characters and octets.
parse_module(File, Types) ->
    Parsed = asn1ct_parser2:parse(File, asn1ct_tok:file(File)),
    {ok, Module} = Parsed,
    Name = element(3, Module),
    lists:foldl(fun(Def, Acc) when element(1, Def) =:= typedef ->
                        Acc#{element(4, Def) => {Name, element(5, Def)}};
                   (_, Acc) -> Acc
                end, Types, element(size(Module), Module)).

%% A type written in the module, followed through references to the form it
%% is built as. Answers {Form, LeafName, Tagged}: LeafName is the last named
%% type of the chain (the one defined as the builtin type), Tagged whether a
%% tag stands anywhere on the way.
resolve(Set, Type) -> resolve(Set, Type, undefined, false, []).

%% A constraint written on the way holds for the type it ends at.
resolve(Set, {type, Tags, Def, Constraint, _, _}, Name, Tagged, Held) ->
    Constraints = case Held of [] -> Constraint; _ -> Held end,
    case Def of
        {'Externaltypereference', _, _, Ref} ->
            {_, Next} = maps:get(Ref, Set#set.types),
            resolve(Set, Next, Ref, Tagged orelse Tags =/= [], Constraints);
        _ ->
            {{Def, Constraints}, Name, Tagged orelse Tags =/= []}
    end.

type_of(Set, Name) -> element(2, maps:get(Name, Set#set.types)).

components({Root, Extensions}) -> components(Root ++ Extensions);
components(List) -> [{N, T, P} || {'ComponentType', _, N, T, P, _, _} <- List].

%% ---- generation ------------------------------------------------------------

%% Most files are small; every tenth is a large one, with most components
%% present and longer lists.
generate(Set, Count, Seed, OutDir, Kinds) ->
    ok = filelib:ensure_path(OutDir),
    rand:seed(exsss, {Seed, 16#5EED, 48}),
    put(kinds, Kinds),
    [begin
         Large = N rem 10 =:= 0,
         put(large, Large),
         put(budget, case Large of true -> 3000; false -> 40 + rand:uniform(400) end),
         put(presence, case Large of true -> 0.9; false -> 0.15 + 0.8 * rand:uniform() end),
         Value = value(Set, type_of(Set, Set#set.root), atom_to_list(Set#set.root)),
         Der = encode(Set, Value),
         Bytes = case variants(Kinds) of
                     [] -> Der;
                     _ -> serialise(rewrite(Set, type_of(Set, Set#set.root), Value, parse_tlv(Der)))
                 end,
         write(filename:join(OutDir, io_lib:format("~s-~b-~4..0b.ber", [Set#set.root, Seed, N])), Bytes)
     end || N <- lists:seq(1, Count)],
    ok.

variants(Kinds) -> [K || K <- Kinds, lists:member(K, ["segmented", "indefinite", "long-lengths"])].
kind(K) -> lists:member(K, get(kinds)).

%% "TYPE=N": {TYPE, N}; none for any other kind.
fixed_integer(Kind) ->
    case string:split(Kind, "=") of
        [Type, N] when Type =/= "" ->
            try {Type, list_to_integer(N)} catch error:badarg -> none end;
        _ -> none
    end.

%% "TYPE=TEXT" with a TEXT that is no integer: {TYPE, TEXT}; none for any other kind.
fixed_text(Kind) ->
    case {string:split(Kind, "="), fixed_integer(Kind)} of
        {[Type, Text], none} when Type =/= "", Text =/= "" -> {Type, Text};
        _ -> none
    end.

%% The value every INTEGER of the named type takes, when a kind fixes one.
fixed_value(Name) ->
    case [V || K <- get(kinds), {T, V} <- [fixed_integer(K)], T =:= Name] of
        [V | _] -> {ok, V};
        [] -> none
    end.

%% The octets every OCTET STRING of the named type holds, when a kind fixes them.
fixed_octets(Name) ->
    case [V || K <- get(kinds), {T, V} <- [fixed_text(K)], T =:= Name] of
        [V | _] -> {ok, list_to_binary(V)};
        [] -> none
    end.

spend() -> put(budget, get(budget) - 1).
spent() -> get(budget) =< 0.

%% A visit counter per place: the first visit of an optional component takes
%% it, the second leaves it out, and every CHOICE takes its alternatives in
%% turn before it takes them at random; so a few hundred values hold every
%% component present and absent and every alternative.
visit(Key) ->
    N = case get(Key) of undefined -> 0; V -> V end,
    put(Key, N + 1),
    N.

value(Set, Type, Record) ->
    {{Def, Constraint}, LeafName, _} = resolve(Set, Type),
    Name = case Type of
               {type, _, {'Externaltypereference', _, _, Ref}, _, _, _} -> atom_to_list(Ref);
               _ -> Record
           end,
    form(Set, Def, Constraint, LeafName, Name).

form(Set, {'SEQUENCE', _, _, _, Comps}, _, _, Name) ->
    Cs = components(Comps),
    Present0 = [present(Name, C) || C <- Cs],
    Present = case lists:member(true, Present0) orelse Cs =:= [] orelse kind("empty") of
                  true -> Present0;
                  false -> pick_one(length(Cs))
              end,
    Fields = [case P of
                  true -> value(Set, T, Name ++ "_" ++ atom_to_list(N));
                  false -> asn1_NOVALUE
              end || {{N, T, _}, P} <- lists:zip(Cs, Present)],
    list_to_tuple([list_to_atom(Name) | Fields]);
form(Set, {'CHOICE', Comps}, _, _, Name) ->
    Cs = components(Comps),
    N = visit({choice, Name}),
    Index = case N < length(Cs) of
                true -> N + 1;
                false -> rand:uniform(length(Cs))
            end,
    {Alt, T, _} = lists:nth(Index, Cs),
    {Alt, value(Set, T, Name ++ "_" ++ atom_to_list(Alt))};
form(Set, {'SEQUENCE OF', Member}, _, _, Name) ->
    [value(Set, Member, Name ++ "_SEQOF") || _ <- lists:seq(1, list_length())];
form(_, 'INTEGER', _, _, Name) ->
    spend(),
    case fixed_value(Name) of
        {ok, V} -> V;
        none -> integer()
    end;
form(_, 'OCTET STRING', Constraint, LeafName, Name) ->
    spend(),
    case fixed_octets(Name) of
        {ok, V} -> V;
        none -> octets(LeafName, Constraint)
    end.

present(_, {_, _, mandatory}) -> true;
present(Name, {N, _, _}) ->
    case spent() of
        true -> false;
        false ->
            case visit({present, Name, N}) of
                0 -> true;
                1 -> false;
                _ -> rand:uniform() < get(presence)
            end
    end.

pick_one(Length) ->
    K = rand:uniform(Length),
    [I =:= K || I <- lists:seq(1, Length)].

list_length() ->
    Least = case kind("empty") of true -> 0; false -> 1 end,
    R = case {spent(), get(large)} of
            {true, _} -> 0.0;
            {false, true} -> 0.3 + 0.7 * rand:uniform();
            {false, false} -> rand:uniform()
        end,
    if
        R < 0.10 -> Least;
        R < 0.60 -> 1;
        R < 0.95 -> 2 + rand:uniform(3);
        true -> 10 + rand:uniform(30)
    end.

integer() ->
    Edges = [0, 1, -1, 127, 128, -128, -129, 255, 256, 32767, 32768, -32769,
             16#7FFFFFFF, 16#80000000, -16#80000000, -16#80000001, 16#FFFFFFFF,
             16#7FFFFFFFFFFFFFFF, -16#8000000000000000],
    Big = [16#8000000000000000, 16#FFFFFFFFFFFFFFFF, 16#10000000000000000,
           -16#8000000000000001, -16#10000000000000000],
    R = rand:uniform(),
    if
        R < 0.35 -> rand:uniform(100) - 1;
        R < 0.55 -> rand:uniform(1000000) - 1;
        R < 0.70 -> lists:nth(rand:uniform(length(Edges)), Edges);
        R < 0.85 -> sign() * (rand:uniform(1 bsl 62) - 1 + rand:uniform(2) * (1 bsl 61));
        true ->
            case kind("big-integers") of
                true when R < 0.90 -> lists:nth(rand:uniform(length(Big)), Big);
                true -> sign() * ((1 bsl 63) + rand:uniform(1 bsl 100));
                false -> sign() * rand:uniform(1 bsl 31)
            end
    end.

sign() -> case rand:uniform(2) of 1 -> 1; 2 -> -1 end.

%% An octet string of the leaf's declared kind: mostly the octets that kind
%% is meant to hold, sometimes any octets at all (the module allows them).
octets(LeafName, Constraint) ->
    Length = case size_of(Constraint) of
                 {fixed, N} -> N;
                 any -> string_length()
             end,
    case rand:uniform() < 0.75 of
        true -> natural(LeafName, Length);
        false -> any_octets(Length)
    end.

size_of([{element_set, {'SizeConstraint', {element_set, {'SingleValue', N}, none}}, none}]) ->
    {fixed, N};
size_of(_) -> any.

string_length() ->
    R = rand:uniform(),
    if
        R < 0.04 -> 0;
        R < 0.85 -> rand:uniform(8);
        R < 0.97 -> 8 + rand:uniform(100);
        true -> 128 + rand:uniform(300)
    end.

natural('BCDString', Length) ->
    Digits = [rand:uniform(10) - 1 || _ <- lists:seq(1, 2 * Length)],
    Filled = case Length > 0 andalso rand:uniform(3) =:= 1 of
                 true -> lists:droplast(Digits) ++ [15];
                 false -> Digits
             end,
    pack(Filled);
natural(Text, Length) when Text =:= 'AsciiString'; Text =:= 'NumberString';
                           Text =:= 'HexString'; Text =:= 'Currency'; Text =:= 'Description' ->
    Alphabet = case Text of
                   'NumberString' -> "0123456789";
                   'HexString' -> "0123456789ABCDEF";
                   'Currency' -> "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
                   _ -> lists:seq(32, 126)
               end,
    list_to_binary([lists:nth(rand:uniform(length(Alphabet)), Alphabet)
                    || _ <- lists:seq(1, Length)]);
natural(_, Length) -> any_octets(Length).

pack([]) -> <<>>;
pack([H, L | Rest]) -> <<H:4, L:4, (pack(Rest))/binary>>.

%% Random octets; every fifth string leads with 00 or FF.
any_octets(0) -> <<>>;
any_octets(Length) ->
    Body = rand:bytes(Length),
    case rand:uniform(5) of
        1 -> <<0, (binary:part(Body, 1, Length - 1))/binary>>;
        2 -> <<255, (binary:part(Body, 1, Length - 1))/binary>>;
        _ -> Body
    end.

%% ---- encoding and decoding -------------------------------------------------

encode(Set, Value) ->
    case (Set#set.module):encode(Set#set.root, Value) of
        {ok, Bin} -> Bin;
        {error, Reason} -> throw({fail, io_lib:format("the module does not encode a value: ~p", [Reason])})
    end.

decode_file(Set, File) ->
    case file:read_file(File) of
        {ok, Bin} -> decode(Set, Bin);
        {error, Reason} -> {error, io_lib:format("cannot read: ~p", [Reason])}
    end.

%% A file decodes when it is one value of the root type and nothing more.
decode(Set, Bin) ->
    case catch (Set#set.module):decode(Set#set.root, Bin) of
        {ok, Value} ->
            case catch tlv(Bin) of
                {_, <<>>} -> {ok, Value};
                _ -> {error, "octets after the value"}
            end;
        {error, Reason} -> {error, io_lib:format("~0p", [Reason])};
        Other -> {error, io_lib:format("~0p", [Other])}
    end.

write(File, Bytes) ->
    case file:write_file(File, Bytes) of
        ok -> ok;
        {error, Reason} -> throw({fail, io_lib:format("cannot write ~s: ~p", [File, Reason])})
    end.

%% ---- the leaf listing ------------------------------------------------------

%% One line per leaf, in the order of the file: path, the leaf's declared
%% type, its value (decimal for INTEGERs, the octets in upper-case
%% hexadecimal for OCTET STRINGs). List members are numbered from 1; an empty
%% list or a SEQUENCE without components has a line of its own, so that two
%% values are equal exactly when their listings are. An alternative unknown
%% to an extensible CHOICE is listed as EXTENSION with its octets.
write_leaves(Set, File) ->
    case decode_file(Set, File) of
        {ok, Value} ->
            write(File ++ ".leaves", [[L, $\n] || L <- leaves(Set, Value)]),
            io:format("decoded ~s~n", [File]),
            ok;
        {error, Reason} ->
            io:format("refused ~s: ~s~n", [File, Reason]),
            refused
    end.

leaves(Set, Value) ->
    lists:reverse(walk(Set, type_of(Set, Set#set.root), Value, "", [])).

walk(Set, Type, Value, Path, Acc) ->
    {{Def, _}, LeafName, _} = resolve(Set, Type),
    case Def of
        {'SEQUENCE', _, _, _, Comps} ->
            Present = [{N, T, V} || {{N, T, _}, V} <- lists:zip(components(Comps), tl(tuple_to_list(Value))),
                                    V =/= asn1_NOVALUE],
            case Present of
                [] -> [line(Path, "SEQUENCE", "empty") | Acc];
                _ -> lists:foldl(fun({N, T, V}, A) -> walk(Set, T, V, join(Path, N), A) end, Acc, Present)
            end;
        {'CHOICE', _} when element(1, Value) =:= asn1_ExtAlt ->
            %% An alternative the module leaves room for after its "...".
            [line(Path, "EXTENSION", binary:encode_hex(element(2, Value))) | Acc];
        {'CHOICE', Comps} ->
            {Alt, V} = Value,
            {Alt, T, _} = lists:keyfind(Alt, 1, components(Comps)),
            walk(Set, T, V, join(Path, Alt), Acc);
        {'SEQUENCE OF', Member} ->
            case Value of
                [] -> [line(Path, "LIST", "empty") | Acc];
                _ ->
                    {_, A} = lists:foldl(fun(V, {I, A0}) ->
                                                 {I + 1, walk(Set, Member, V, Path ++ "[" ++ integer_to_list(I) ++ "]", A0)}
                                         end, {1, Acc}, Value),
                    A
            end;
        'INTEGER' -> [line(Path, "INTEGER", integer_to_list(Value)) | Acc];
        'OCTET STRING' ->
            Name = case LeafName of undefined -> "OCTET STRING"; _ -> atom_to_list(LeafName) end,
            [line(Path, Name, binary:encode_hex(Value)) | Acc]
    end.

join("", Name) -> atom_to_list(Name);
join(Path, Name) -> Path ++ "/" ++ atom_to_list(Name).

line(Path, Type, Value) -> lists:flatten([Path, $\t, Type, $\t, Value]).

first_difference([A | RestA], [A | RestB]) -> first_difference(RestA, RestB);
first_difference([A | _], [B | _]) -> {A, B};
first_difference([], [B | _]) -> {"(end)", B};
first_difference([A | _], []) -> {A, "(end)"}.

%% ---- CHOICE components -----------------------------------------------------

%% The identifiers of the components (of SEQUENCEs and CHOICEs) whose type is
%% a CHOICE, in the modules' order of types, each once.
choice_components(Set) ->
    Names = lists:append([components_of(Set, T) || {_, {_, T}} <- maps:to_list(Set#set.types)]),
    lists:usort([atom_to_list(N) || {N, C} <- Names, C]).

components_of(Set, Type) ->
    {{Def, _}, _, _} = resolve(Set, Type),
    Comps = case Def of
                {'SEQUENCE', _, _, _, Cs} -> components(Cs);
                {'CHOICE', Cs} -> components(Cs);
                _ -> []
            end,
    [{N, is_choice(Set, T)} || {N, T, _} <- Comps].

is_choice(Set, Type) ->
    case resolve(Set, Type) of
        {{{'CHOICE', _}, _}, _, _} -> true;
        _ -> false
    end.

%% ---- emptied values --------------------------------------------------------

%% Whether the module allows the file's value with the OCTET STRING at PATH
%% (a path of the leaf listing) emptied: the value is encoded with it empty
%% and decoded again. One line per pair: "allows FILE PATH", or
%% "forbids FILE PATH: reason".
empty_at(Set, File, Path) ->
    Verdict = case decode_file(Set, File) of
                  {ok, Value} ->
                      Steps = steps(Path),
                      Emptied = emptied(Set, type_of(Set, Set#set.root), Value, Steps),
                      case catch (Set#set.module):encode(Set#set.root, Emptied) of
                          {ok, Bin} ->
                              case decode(Set, iolist_to_binary(Bin)) of
                                  {ok, _} -> allows;
                                  {error, R} -> {forbids, R}
                              end;
                          Other -> {forbids, io_lib:format("~0p", [Other])}
                      end;
                  {error, R} -> throw({fail, io_lib:format("~s does not decode: ~s", [File, R])})
              end,
    case Verdict of
        allows -> io:format("allows ~s ~s~n", [File, Path]);
        {forbids, Why} -> io:format("forbids ~s ~s: ~s~n", [File, Path, Why])
    end.

%% "a/b[2]/c" as [a, b, {member, 2}, c].
steps(Path) ->
    lists:append([case string:split(S, "[") of
                      [Name, Index] -> [list_to_atom(Name), {member, list_to_integer(string:trim(Index, trailing, "]"))}];
                      [Name] -> [list_to_atom(Name)]
                  end || S <- string:split(Path, "/", all), S =/= ""]).

emptied(Set, Type, Value, Steps) ->
    {{Def, _}, _, _} = resolve(Set, Type),
    case {Def, Steps} of
        {'OCTET STRING', []} -> <<>>;
        {{'SEQUENCE', _, _, _, Comps}, [Name | Rest]} ->
            [Record | Fields] = tuple_to_list(Value),
            New = [case N =:= Name of
                       true -> emptied(Set, T, V, Rest);
                       false -> V
                   end || {{N, T, _}, V} <- lists:zip(components(Comps), Fields)],
            list_to_tuple([Record | New]);
        {{'CHOICE', Comps}, [Alt | Rest]} ->
            {Alt, V} = Value,
            {Alt, T, _} = lists:keyfind(Alt, 1, components(Comps)),
            {Alt, emptied(Set, T, V, Rest)};
        {{'SEQUENCE OF', Member}, [{member, I} | Rest]} ->
            {Before, [V | After]} = lists:split(I - 1, Value),
            Before ++ [emptied(Set, Member, V, Rest) | After];
        _ -> throw({fail, io_lib:format("no OCTET STRING at ~p", [Steps])})
    end.

%% ---- BER variants ----------------------------------------------------------

%% The DER that Erlang wrote, as a tree of {TagOctets, Content}: Content is
%% a binary for a primitive value, a list of nodes for a constructed one.
%% Reads BER too (indefinite and long-form lengths).
parse_tlv(Bin) ->
    {Node, <<>>} = tlv(Bin),
    Node.

tlv(Bin) ->
    {Tag, Rest} = tag(Bin),
    <<First, _/binary>> = Tag,
    Constructed = First band 16#20 =/= 0,
    case length_of(Rest) of
        {indefinite, Body} when Constructed ->
            {Children, After} = until_eoc(Body, []),
            {{Tag, Children}, After};
        {Length, Body} ->
            <<Content:Length/binary, After/binary>> = Body,
            {{Tag, case Constructed of true -> children(Content); false -> Content end}, After}
    end.

tag(<<First, Rest/binary>>) when First band 16#1F =/= 16#1F -> {<<First>>, Rest};
tag(<<First, Rest/binary>>) -> more_tag(Rest, <<First>>).
more_tag(<<B, Rest/binary>>, Acc) when B band 16#80 =/= 0 -> more_tag(Rest, <<Acc/binary, B>>);
more_tag(<<B, Rest/binary>>, Acc) -> {<<Acc/binary, B>>, Rest}.

length_of(<<16#80, Rest/binary>>) -> {indefinite, Rest};
length_of(<<0:1, L:7, Rest/binary>>) -> {L, Rest};
length_of(<<1:1, N:7, Rest/binary>>) -> <<L:N/unit:8, After/binary>> = Rest, {L, After}.

children(<<>>) -> [];
children(Bin) -> {Node, Rest} = tlv(Bin), [Node | children(Rest)].

until_eoc(<<0, 0, Rest/binary>>, Acc) -> {lists:reverse(Acc), Rest};
until_eoc(Bin, Acc) -> {Node, Rest} = tlv(Bin), until_eoc(Rest, [Node | Acc]).

%% Marks, along the value and its types, the BER forms the file is written
%% in: {segmented, Tag, Pieces} for an OCTET STRING, {indefinite, Tag, Children}
%% for a constructed value, {long, Node} for a length in a longer form.
rewrite(Set, Type, Value, Node) ->
    {{Def, _}, _, Tagged} = resolve(Set, Type),
    lengths(case Def of
                {'CHOICE', Comps} when Tagged ->
                    {Tag, [Inner]} = Node,
                    constructed(Tag, [alternative(Set, Comps, Value, Inner)]);
                {'CHOICE', Comps} -> alternative(Set, Comps, Value, Node);
                {'SEQUENCE', _, _, _, Comps} ->
                    {Tag, Children} = Node,
                    Present = [{T, V} || {{_, T, _}, V} <- lists:zip(components(Comps), tl(tuple_to_list(Value))),
                                         V =/= asn1_NOVALUE],
                    constructed(Tag, [rewrite(Set, T, V, C) || {{T, V}, C} <- lists:zip(Present, Children)]);
                {'SEQUENCE OF', Member} ->
                    {Tag, Children} = Node,
                    constructed(Tag, [rewrite(Set, Member, V, C) || {V, C} <- lists:zip(Value, Children)]);
                'OCTET STRING' -> segments(Node);
                'INTEGER' -> Node
            end).

alternative(Set, Comps, {Alt, V}, Node) ->
    {Alt, T, _} = lists:keyfind(Alt, 1, components(Comps)),
    rewrite(Set, T, V, Node).

constructed(Tag, Children) ->
    case kind("indefinite") andalso rand:uniform(3) =:= 1 of
        true -> {indefinite, Tag, Children};
        false -> {Tag, Children}
    end.

lengths({long, _} = Node) -> Node;  % an untagged CHOICE: its alternative's
lengths(Node) ->
    case kind("long-lengths") andalso rand:uniform(4) =:= 1 of
        true -> {long, Node};
        false -> Node
    end.

%% An OCTET STRING cut into primitive pieces of universal OCTET STRING, some
%% of them empty; the tag keeps its class and number and turns constructed.
segments({<<First, More/binary>>, Content} = Node) when is_binary(Content) ->
    case kind("segmented") andalso rand:uniform(3) =:= 1 of
        true -> {segmented, <<(First bor 16#20), More/binary>>, cut(Content)};
        false -> Node
    end.

cut(<<>>) -> [<<>>];
cut(Bin) ->
    N = rand:uniform(byte_size(Bin)),
    <<Piece:N/binary, Rest/binary>> = Bin,
    Empty = [<<>> || rand:uniform(8) =:= 1],
    Empty ++ [Piece | case Rest of <<>> -> []; _ -> cut(Rest) end].

serialise({long, Node}) -> serialise(Node, long);
serialise(Node) -> serialise(Node, short).

serialise({indefinite, Tag, Children}, _) ->
    [Tag, 16#80, [serialise(C) || C <- Children], 0, 0];
serialise({segmented, Tag, Pieces}, Form) ->
    content(Tag, [[4, length_octets(byte_size(P), short), P] || P <- Pieces], Form);
serialise({Tag, Content}, Form) when is_binary(Content) -> content(Tag, Content, Form);
serialise({Tag, Children}, Form) -> content(Tag, [serialise(C) || C <- Children], Form).

content(Tag, Content, Form) ->
    Bin = iolist_to_binary(Content),
    [Tag, length_octets(byte_size(Bin), Form), Bin].

length_octets(L, short) when L < 128 -> [L];
length_octets(L, Form) ->
    Octets = binary:encode_unsigned(L),
    Padded = case Form of long -> <<0, Octets/binary>>; short -> Octets end,
    [16#80 bor byte_size(Padded), Padded].
