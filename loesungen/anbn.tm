0
0
10

a
aabbb
0
0
4
 
 
S
0
0
1
a
 
R
0
0
5
b
b
S
0
1
2
 
 
L
0
1
1
a
a
R
0
1
1
b
b
R
0
2
5
 
 
S
0
2
5
a
a
S
0
2
3
b
 
L
0
3
0
 
 
R
0
3
3
a
a
L
0
3
3
b
b
L
0
